/*
 * Pairs a keyword's text with the index given for it.
 */
#include <OdDb/OdEdKeyword.h>

OdEdKeyword::OdEdKeyword(int index, const OdString& keyword) : m_index(index), m_keyword(keyword) {}

OdEdKeyword::~OdEdKeyword() = default;
