// The one object through which an .olm archive is read: the archive and its index, the XML
// document of the entry being read, and one record of each item kind.
#pragma once

#include <tinyxml.h>

#include <vector>

#include "archive/OlmArchive.h"
#include "archive/OlmRecords.h"
#include "platform/DateTime.h"
#include "platform/WString.h"
#include "platform/WinTypes.h"

// Parses buffer[0..length) (line ends normalised, cut at the first zero byte) into doc and
// releases the buffer, which must hold length + 1 bytes. True when the document reports no error.
bool LoadXmlFromMemory(TiXmlDocument& doc, char* buffer, int length);

class COlmItemReader {
 public:
  COlmItemReader();

  int SetScanState(int state);
  BOOL ParseXmlBuffer(char* buffer, int length);
  BOOL ClearDocument();
  FILETIME* OlmDateToFileTime(FILETIME* out, WString text);
  WString Utf8ToCString(const char* text);
  BOOL WriteHtmlBodyFile(WString path, OlmMessageRecord* record);

  int m_nScanState = 0;
  std::vector<OlmAttachment> m_attachments;
  std::vector<OlmGroupMember> m_groupMembers;
  COlmArchive m_archive;
  TiXmlDocument m_xmlDoc;
  OlmMessageRecord m_messageRecord;
  OlmAttachment m_curAttachment;
  OlmContactRecord m_contactRecord;
  OlmCalendarRecord m_calendarRecord;
  OlmGroupMember m_curGroupMember;
};
