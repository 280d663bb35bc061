// Messages and notes into OlmMessageRecord.
#include "archive/OlmItemFields.h"
#include "archive/OlmItemReader.h"

namespace {

// The attributes of one entry of an address list.
constexpr const char* kAddressName = "OPFContactEmailAddressName";
constexpr const char* kAddressAddress = "OPFContactEmailAddressAddress";

}  // namespace

// Parses the reader's own document, m_xmlDoc, through the overload below.
OlmMessageRecord* COlmItemReader::ReadMessage() {
  return ReadMessage(m_xmlDoc);
}

OlmMessageRecord* COlmItemReader::ReadMessage(const TiXmlDocument& document) {
  const TiXmlElement* root = document.FirstChildElement();
  // Every read starts from the empty record, so no field of the previous item survives; a document
  // without a root element yields that empty record.
  m_messageRecord = {};
  if (root != nullptr) ReadMessageFields(root);
  // The result points at the reader's single record, which the next read resets and refills.
  return &m_messageRecord;
}

BOOL COlmItemReader::ReadMessageFields(const TiXmlElement* element) {
  // Each child element is handed to ReadMessageField.
  return ReadChildren(element, &COlmItemReader::ReadMessageField, true);
}

// Returns false for an element it does not take, true otherwise. Order matters for the display
// text: with To addresses seen first, a later DisplayTo element returns false, while a DisplayTo
// seen before the To list is kept alongside it.
bool COlmItemReader::ReadMessageField(const TiXmlElement& child) {
  OlmMessageRecord& record = m_messageRecord;
  const std::string_view name = ElementName(child);
  if (name == "OPFMessageCopyAttachmentList") {
    ReadAttachmentList(child);
  } else if (name == "OPFMessageCopyBody") {
    // The text and its length are filled together, so the two always describe the same element.
    CopyTextWithLength(child, record.body, record.bodyLength);
  } else if (name == "OPFMessageCopyHTMLBody") {
    CopyTextWithLength(child, record.htmlBody, record.htmlBodyLength);
  } else if (name == "OPFMessageCopyGetFlagStatus") {
    ReadInteger(child, record.getFlagStatus);
  } else if (name == "OPFMessageCopyCategoryList") {
    record.categoryList = JoinCategoryList(child);
  } else if (name == "OPFMessageCopyFromAddresses") {
    record.fromAddresses = JoinAddressList(child, kAddressName, kAddressAddress);
  } else if (name == "OPFMessageCopyBCCAddresses") {
    record.bccAddresses = JoinAddressList(child, kAddressName, kAddressAddress);
  } else if (name == "OPFMessageCopyCCAddresses") {
    record.ccAddresses = JoinAddressList(child, kAddressName, kAddressAddress);
  } else if (name == "OPFMessageCopyToAddresses") {
    record.toAddresses = JoinAddressList(child, kAddressName, kAddressAddress);
  } else if (name == "OPFMessageCopyDisplayTo" && !record.toAddresses) {
    // Once the To list is known the display text is not wanted; the element is then treated
    // like one of an unknown name.
    CopyText(child, record.displayTo);
  } else if (name == "OPFMessageCopySubject") {
    CopyText(child, record.subject);
  } else if (name == "OPFMessageCopyThreadTopic") {
    CopyText(child, record.threadTopic);
  } else if (name == "OPFMessageGetPriority") {
    ReadInteger(child, record.priority);
  } else if (name == "OPFMessageCopyModDate") {
    ReadDate(*this, child, record.modDate);
  } else if (name == "OPFMessageCopyReceivedTime") {
    ReadDate(*this, child, record.receivedTime);
  } else if (name == "OPFMessageCopySentTime") {
    ReadDate(*this, child, record.sentTime);
  } else if (name == "OPFMessageCopyReminderDateTime") {
    ReadDate(*this, child, record.reminderDateTime);
  } else if (name == "OPFMessageCopyInReplyTo") {
    CopyText(child, record.inReplyTo);
  } else if (name == "OPFMessageGetIsRead") {
    ReadInteger(child, record.isRead);
  } else {
    return false;
  }
  return true;
}

// Replaces any earlier list: the vector is shared by every record this reader fills.
void COlmItemReader::ReadAttachmentList(const TiXmlElement& list) {
  m_attachments.clear();
  for (const TiXmlElement& entry : ChildElements(list)) {
    // Resetting before each entry keeps an attribute that one entry lacks from carrying over from
    // the entry before.
    m_curAttachment = {};
    CopyAttribute(entry, "OPFAttachmentContentID", m_curAttachment.contentID);
    CopyAttribute(entry, "OPFAttachmentContentType", m_curAttachment.contentType);
    CopyAttribute(entry, "OPFAttachmentName", m_curAttachment.name);
    CopyAttribute(entry, "OPFAttachmentURL", m_curAttachment.url);
    m_attachments.push_back(m_curAttachment);
  }
  // Set even when the list has no entries, which gives an empty vector rather than a null pointer.
  m_messageRecord.attachmentList = &m_attachments;
}

// Unlike ReadMessage, nothing here resets m_messageRecord first, so any field a note element does
// not overwrite keeps its current value.
BOOL COlmItemReader::ReadNote(const TiXmlElement* note) {
  return ReadChildren(note, &COlmItemReader::ReadNoteField, false);
}

bool COlmItemReader::ReadNoteField(const TiXmlElement& child) {
  OlmMessageRecord& record = m_messageRecord;
  const std::string_view name = ElementName(child);
  if (name == "OPFNoteCopyCreationDate") {
    ReadDate(*this, child, record.creationDate);
  } else if (name == "OPFNoteCopyModDate") {
    ReadDate(*this, child, record.modDate);
  } else if (name == "OPFNoteCopyNonHTMLText") {
    // A note reuses the message fields: plain text goes to body, HTML text to htmlBody, and the
    // title to subject.
    CopyTextWithLength(child, record.body, record.bodyLength);
  } else if (name == "OPFNoteCopyText") {
    CopyTextWithLength(child, record.htmlBody, record.htmlBodyLength);
  } else if (name == "OPFNoteCopyTitle") {
    CopyText(child, record.subject);
  } else {
    return false;
  }
  return true;
}

// A null record counts as released.
BOOL COlmItemReader::FreeMessageRecord(OlmMessageRecord* record) {
  if (record == nullptr) return TRUE;
  try {
    // The attachments are only emptied, not freed, since the vector belongs to the reader.
    if (record->attachmentList != nullptr) record->attachmentList->clear();
    // The length, priority, read and flag fields are passed as member pointers along with the
    // record.
    ReleaseTextsAndDates(*record, &OlmMessageRecord::bodyLength, &OlmMessageRecord::htmlBodyLength,
                         &OlmMessageRecord::priority, &OlmMessageRecord::isRead,
                         &OlmMessageRecord::getFlagStatus);
    return TRUE;
  } catch (...) {
    return FALSE;
  }
}
