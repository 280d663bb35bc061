// Splits a text at a one-character separator, one token at a time; the text behind the last
// separator comes out as a final token.
#pragma once

#include "platform/WString.h"
#include "platform/WinTypes.h"

class CToken {
 public:
  explicit CToken(const WString& text);
  virtual ~CToken() = default;

  void SetSeparator(const WString& separator);
  virtual WString NextToken();
  // With ignoreLastPending nonzero a pending last token is left out of account.
  virtual int HasMoreTokens(int ignoreLastPending);

  WString m_strSource;
  WString m_strRest;
  WString m_strSeparator;
  int m_bSplitStarted = 0;
  int m_bLastPending = 0;
};
