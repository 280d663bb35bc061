// The one object through which an .olm archive is read: the archive and its index, the XML
// document of the entry being read, and one record of each item kind.
#pragma once

#include <tinyxml.h>

#include <vector>

#include "archive/OlmArchive.h"
#include "archive/OlmRecords.h"
#include "platform/DateTime.h"
#include "platform/File.h"
#include "platform/WString.h"
#include "platform/WinTypes.h"

// Parses buffer[0..length) (line ends normalised, cut at the first zero byte) into doc and
// releases the buffer, which must hold length + 1 bytes. True when the document reports no error;
// an entry beyond the limits of CheckXmlLimits is refused unparsed, as a failed parse.
bool LoadXmlFromMemory(TiXmlDocument& doc, char* buffer, int length);

class COlmItemReader {
 public:
  COlmItemReader();

  int SetScanState(int state);
  BOOL ParseXmlBuffer(char* buffer, int length);
  BOOL ClearDocument();
  // An OPF date, a date and a time joined by "T", as the wall-clock time it names (no zone step),
  // or a date alone as its local midnight. Null, with out unchanged, for a text that names no
  // date a FILETIME holds: the item is read as if it had no such element, so no date is made
  // up.
  FILETIME* OlmDateToFileTime(FILETIME* out, WString text);
  WString Utf8ToCString(const char* text);
  // The record's HTML body as a UTF-16LE page with a byte-order mark (an empty page without
  // one). FALSE when the page could not be written; failure, when given, then receives why.
  BOOL WriteHtmlBodyFile(WString path, OlmMessageRecord* record, FileError* failure = nullptr);

  // Item reads. Each walks the child elements of the element it is given, matching names
  // exactly, and returns FALSE when a failure ended the walk (what was filled stays). The
  // caller sets the record to {} before ReadNote, ReadContact, ReadGroup and ReadCalendarEvent.
  // The releases free every text and date of a record and keep its counts and flags.

  // A message file: clears m_messageRecord, fills it from the document's root element (of
  // m_xmlDoc, or of a document parsed elsewhere).
  OlmMessageRecord* ReadMessage();
  OlmMessageRecord* ReadMessage(const TiXmlDocument& document);
  // Fills m_messageRecord from the element's children; descends into children of other names.
  BOOL ReadMessageFields(const TiXmlElement* element);
  BOOL ReadNote(const TiXmlElement* note);
  BOOL FreeMessageRecord(OlmMessageRecord* record);

  // Fills m_contactRecord; descends into children of other names.
  BOOL ReadContact(const TiXmlElement* contact);
  BOOL ReadGroup(const TiXmlElement* group);
  BOOL FreeContactRecord(OlmContactRecord* record);

  // Fills m_calendarRecord; descends into children of other names.
  BOOL ReadCalendarEvent(const TiXmlElement* event);
  BOOL FreeCalendarRecord(OlmCalendarRecord* record);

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

 private:
  // Fills the field that a child's name selects; false when the name selects none.
  using FieldReader = bool (COlmItemReader::*)(const TiXmlElement& child);

  // Reads each child of element with readField; with descend, a child whose name readField
  // does not know is walked the same way. FALSE when a failure ended the walk; a failure
  // inside a descent ends only that descent.
  BOOL ReadChildren(const TiXmlElement* element, FieldReader readField, bool descend);

  bool ReadMessageField(const TiXmlElement& child);
  bool ReadNoteField(const TiXmlElement& child);
  bool ReadContactField(const TiXmlElement& child);
  bool ReadGroupField(const TiXmlElement& child);
  bool ReadCalendarEventField(const TiXmlElement& child);

  void ReadAttachmentList(const TiXmlElement& list);
  void ReadEmailAddressList(const TiXmlElement& list);
  void ReadMemberList(const TiXmlElement& list);
  void ReadRecurrence(const TiXmlElement& recurrence);
  void ReadRecurrencePattern(const TiXmlElement& pattern);
};
