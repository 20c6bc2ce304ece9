// LISP text through the LISP engine's reader, as typed expressions and loaded files are
// read, and every expression read printed back in both forms. A string printed in
// quoted form must read back as the same string. Nothing is evaluated: the language
// has unbounded loops, so arbitrary input would hang a run without any fault.

#include "TqFuzzTarget.h"

#include "TqLispError.h"
#include "TqLispPrinter.h"
#include "TqLispReader.h"
#include "TqLispStackGuard.h"

#include <Tq/CTqString.h>

#include <cstdlib>

namespace
{
class Lisp : public TqFuzzTarget
{
public:
    void Run(const std::uint8_t* data, std::size_t size) override
    {
        const std::wstring text =
            CTqString(std::string(reinterpret_cast<const char*>(data), size)).std_wstr();
        // The engine reads and prints inside a stack guard; so does this.
        CTqLispStackGuard guard;
        try
        {
            for (const CTqLispValue& form : CTqLispReader::readAll(text))
            {
                CTqLispPrinter::princ(form);
                const std::wstring printed = CTqLispPrinter::prin1(form);
                if (form.type() == CTqLispValue::Type::String)
                    checkStringReadsBack(form, printed);
            }
        }
        catch (const CTqLispError&)
        {
            // A syntax error or nesting beyond the stack's room: refused with a message.
        }
    }

private:
    static void checkStringReadsBack(const CTqLispValue& form, const std::wstring& printed)
    {
        const std::vector<CTqLispValue> again = CTqLispReader::readAll(printed);
        if (again.size() != 1 || again[0].type() != CTqLispValue::Type::String ||
            again[0].text() != form.text())
            std::abort();
    }
};
} // namespace

TQ_FUZZ_TARGET(lisp, Lisp);
