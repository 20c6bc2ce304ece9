#pragma once
// The items that follow a command's name in the chain sent to the document (for
// "._DOCINIT" and "._DROPGEOMETRY"), read one by one from the parser that runs the
// command, or from a given chain. Made on the stack by those commands.

#include <Tq/CTqString.h>

#include <OdRoot/OdResBuf.h>

class CTqExpressionParser;

class CTqCommandItems
{
public:
    // The items of the active execution context's parser.
    CTqCommandItems();
    // The items of the chain, first node first.
    explicit CTqCommandItems(const OdResBufPtr& chain);

    // The next item; none (5000) at the end of the chain.
    OdResBufPtr next();
    // The next item as an integer or a text; OdError(eInvalidInput) for another kind.
    int integer();
    CTqString text();
    // Uses up the end of the chain, so that no later item answers for the command;
    // OdError(eInvalidInput) when items are left.
    void end();
    // A text item when one follows, else empty; the item is used up either way.
    CTqString optionalText();

private:
    CTqExpressionParser* m_parser = nullptr;
    OdResBufPtr m_chain;
};
