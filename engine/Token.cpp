/*
 * Hands out the text piece by piece: each NextToken returns what precedes the next separator and
 * removes it from m_strRest, and the remainder follows one call later as a final token.
 */
#include "engine/Token.h"

CToken::CToken(const WString& text) : m_strSource(text), m_strRest(text), m_strSeparator(u" ") {}

void CToken::SetSeparator(const WString& separator) {
  m_strSeparator = separator;
}

int CToken::HasMoreTokens(int ignoreLastPending) {
  if (m_strRest.Find(m_strSeparator) >= 0) return TRUE;
  // A pending last token counts unless the caller asks to ignore it.
  return m_bLastPending == 1 && ignoreLastPending == 0 ? TRUE : FALSE;
}

WString CToken::NextToken() {
  if (m_bLastPending == 1) {
    m_bLastPending = 0;
    return m_strRest;
  }
  const int p = m_strRest.Find(m_strSeparator);
  m_bSplitStarted = 1;
  const WString token = p > 0 ? m_strRest.Left(p) : WString();
  if (p >= 0) m_strRest = m_strRest.Mid(p + 1);
  if (m_strRest.Find(m_strSeparator) < 0) m_bLastPending = 1;
  return token;
}
