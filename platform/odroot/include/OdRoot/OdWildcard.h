#pragma once
// Wildcard matching of names against patterns (layer filters, the C-level wcmatch).
// Pattern characters: # digit, @ letter, . neither letter nor digit, * any run,
// ? any one character, ~ at the start of an alternative negates it, [...] one of,
// [~...] none of, - range inside brackets, ` takes the next character literally,
// , separates alternatives (a match of any alternative is a match).

class OdString;

bool odutWcMatch(const OdString& string, const OdString& pattern);
bool odutWcMatchNoCase(const OdString& name, const OdString& pattern);
