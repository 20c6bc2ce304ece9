#pragma once
// The one route by which input of any origin reaches a document's command
// processing: builds a parser for the input, applies the sender's settings and hands
// it to a waiting prompt or runs it in the active execution context.

#include <Tq/CTqSystemServices.h>

#include <OdRoot/OdResBuf.h>

#include <cstdarg>

class CTqDocument;

OdResBufPtr TqSendCommand(bool commandParser, CTqDocument* document,
                          const CTqSystemServices::CTqExpressionParserData* settings,
                          OdResBufPtr input);
// (type, value) pairs as CreateRbCommandChain reads them, ending with 0 or 5000.
OdResBufPtr TqSendCommand(bool commandParser, CTqDocument* document,
                          const CTqSystemServices::CTqExpressionParserData* settings, int type,
                          ...);
// Reads (type, value) pairs: 1000 and 5005 texts, 5003 (16 bits kept), 5010, 5009
// point, 5006 object id, 5007 selection set, -5002 without value; 0 or 5000 ends.
// Any other code is a caller's fault: asserted, and the list stops there because
// its value could not be told from a type code.
OdResBufPtr CreateRbCommandChain(int firstType, va_list values);
