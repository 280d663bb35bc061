// Contacts and contact groups into OlmContactRecord.
#include "archive/OlmItemFields.h"
#include "archive/OlmItemReader.h"

namespace {

// The attributes of one e-mail address of a contact or one member of a group.
constexpr const char* kAddressAddress = "OPFContactEmailAddressAddress";
constexpr const char* kAddressName = "OPFContactEmailAddressName";
constexpr const char* kAddressType = "OPFContactEmailAddressType";
// IsDefaultAddress compares this attribute's value with the text "1" exactly.
constexpr const char* kAddressIsDefault = "OPFContactEmailAddressIsDefault";

// The contact elements whose text is copied as it is into a field of the same name.
struct ContactTextField {
  std::string_view element;
  // A pointer to member lets a single loop copy the text into whichever field the entry names.
  OlmText OlmContactRecord::*field;
};

// This table is searched in order only after every named branch of ReadContactField has failed to
// match, so a name handled there is never looked up here.
constexpr ContactTextField kContactTextFields[] = {
    {"OPFContactMainPhone", &OlmContactRecord::mainPhone},
    {"OPFContactCopyAssistantPhone", &OlmContactRecord::assistantPhone},
    {"OPFContactCopyBusinessCity", &OlmContactRecord::businessCity},
    {"OPFContactCopyBusinessCountry", &OlmContactRecord::businessCountry},
    {"OPFContactCopyBusinessFax", &OlmContactRecord::businessFax},
    {"OPFContactCopyBusinessHomePage", &OlmContactRecord::businessHomePage},
    {"OPFContactCopyBusinessPhone", &OlmContactRecord::businessPhone},
    {"OPFContactCopyBusinessPhone2", &OlmContactRecord::businessPhone2},
    {"OPFContactCopyBusinessZip", &OlmContactRecord::businessZip},
    {"OPFContactCopyBusinessState", &OlmContactRecord::businessState},
    {"OPFContactCopyBusinessStreetAddress", &OlmContactRecord::businessStreetAddress},
    {"OPFContactCopyBusinessCompany", &OlmContactRecord::businessCompany},
    {"OPFContactCopyBusinessDepartment", &OlmContactRecord::businessDepartment},
    {"OPFContactCopyFirstName", &OlmContactRecord::firstName},
    {"OPFContactCopyCommonName", &OlmContactRecord::commonName},
    {"OPFContactCopyInterests", &OlmContactRecord::interests},
    {"OPFContactCopyHomeCity", &OlmContactRecord::homeCity},
    {"OPFContactCopyHomeCountry", &OlmContactRecord::homeCountry},
    {"OPFContactCopyHomeFax", &OlmContactRecord::homeFax},
    {"OPFContactCopyHomePhone", &OlmContactRecord::homePhone},
    {"OPFContactCopyHomePhone2", &OlmContactRecord::homePhone2},
    {"OPFContactCopyHomeZip", &OlmContactRecord::homeZip},
    {"OPFContactCopyHomeState", &OlmContactRecord::homeState},
    {"OPFContactCopyHomeStreetAddress", &OlmContactRecord::homeStreetAddress},
    {"OPFContactCopyBusinessTitle", &OlmContactRecord::businessTitle},
    {"OPFContactCopyMiddleName", &OlmContactRecord::middleName},
    {"OPFContactCopyCellPhone", &OlmContactRecord::cellPhone},
    {"OPFContactCopyNickName", &OlmContactRecord::nickName},
    {"OPFContactCopyBusinessOffice", &OlmContactRecord::businessOffice},
    {"OPFContactCopyPager", &OlmContactRecord::pager},
    {"OPFContactCopyHomeWebPage", &OlmContactRecord::homeWebPage},
    {"OPFContactCopySpousesName", &OlmContactRecord::spousesName},
    {"OPFContactCopySetNameSuffix", &OlmContactRecord::setNameSuffix},
    {"OPFContactCopyLastName", &OlmContactRecord::lastName},
    {"OPFContactCopyCustom1Data", &OlmContactRecord::custom1Data},
    {"OPFContactCopyCustom2Data", &OlmContactRecord::custom2Data},
    {"OPFContactCopyCustom3Data", &OlmContactRecord::custom3Data},
    {"OPFContactCopyCustom4Data", &OlmContactRecord::custom4Data},
    {"OPFContactCopyAstrologySign", &OlmContactRecord::astrologySign},
    {"OPFContactCopyBloodType", &OlmContactRecord::bloodType},
    {"OPFContactCopyCustomPhone1", &OlmContactRecord::customPhone1},
    {"OPFContactCopyCustomPhone2", &OlmContactRecord::customPhone2},
    {"OPFContactCopyCustomPhone3", &OlmContactRecord::customPhone3},
    {"OPFContactCopyCustomPhone4", &OlmContactRecord::customPhone4},
};

// Fields 2 to 5 of an e-mail address list, filled by its children 2 to 5; the first child
// fills emailAddress1 only when it is the default address, and children after the fifth are
// not read.
constexpr OlmText OlmContactRecord::*kLaterEmailSlots[] = {
    &OlmContactRecord::emailAddress2, &OlmContactRecord::emailAddress3,
    &OlmContactRecord::emailAddressWork, &OlmContactRecord::emailAddressHome};

// True only for the exact value "1". A value such as "true" or "01" does not count.
bool IsDefaultAddress(const TiXmlElement& address) {
  return AttributeOrEmpty(address, kAddressIsDefault) == "1";
}

}  // namespace

// Hands each child element of the contact to ReadContactField, with the same true flag that
// ReadCalendarEvent passes.
BOOL COlmItemReader::ReadContact(const TiXmlElement* contact) {
  return ReadChildren(contact, &COlmItemReader::ReadContactField, true);
}

// The element name is tested against the fixed branches first and then against kContactTextFields.
// The result is false only when neither of them knows the name.
bool COlmItemReader::ReadContactField(const TiXmlElement& child) {
  OlmContactRecord& record = m_contactRecord;
  const std::string_view name = ElementName(child);
  if (name == "OPFContactAddPicture") {
    CopyTextWithLength(child, record.addPicture, record.addPictureLength);
  } else if (name == "OPFContactCopyAge") {
    ReadInteger(child, record.age);
  } else if (name == "OPFContactCopyAnniversary") {
    ReadDate(*this, child, record.anniversary);
  } else if (name == "OPFContactCopyModDate") {
    ReadDate(*this, child, record.modDate);
  } else if (name == "OPFContactCopyBirthday") {
    ReadDate(*this, child, record.birthday);
  } else if (name == "OPFMessageCopyCategoryList" || name == "OPFContactCopyCategoryList") {
    // Archives write a contact's categories under the contact's own prefix.
    record.categoryList = JoinCategoryList(child);
  } else if (name == "OPFContactCopyChildren") {
    // Only the first child is read. For example, with three child elements, the record keeps the
    // first one's text and nothing from the other two.
    if (const TiXmlElement* first = child.FirstChildElement()) CopyText(*first, record.children);
  } else if (name == "OPFContactCopyContactImage") {
    ReadInteger(child, record.contactImage);
  } else if (name == "OPFContactCopyDefaultEmailAddress") {
    const TiXmlElement* first = child.FirstChildElement();
    // The default e-mail address is taken only when the first child carries the default flag.
    // Otherwise defaultEmailAddress stays as it was.
    if (first != nullptr && IsDefaultAddress(*first)) {
      CopyAttribute(*first, kAddressAddress, record.defaultEmailAddress);
    }
  } else if (name == "OPFContactCopyDefaultIMAddress") {
    // Unlike the e-mail case, the IM address is taken from the first child whatever its flag says.
    if (const TiXmlElement* first = child.FirstChildElement()) {
      CopyAttribute(*first, kAddressAddress, record.defaultIMAddress);
    }
  } else if (name == "OPFContactCopyDisplayName") {
    // Matches and fills nothing: the record keeps only a group's display name.
  } else if (name == "OPFContactCopyEmailAddressList") {
    ReadEmailAddressList(child);
  } else if (name == "OPFContactCopyNotes") {
    CopyTextWithLength(child, record.notes, record.notesLength);
  } else if (name == "OPFContactCopyNotesPlain") {
    CopyTextWithLength(child, record.notesPlain, record.notesPlainLength);
  } else {
    // The fallback is a linear search of the table, and the first entry whose element name equals
    // the child's name wins.
    for (const ContactTextField& text : kContactTextFields) {
      if (name == text.element) {
        CopyText(child, record.*text.field);
        return true;
      }
    }
    // No branch and no table entry knows this name.
    return false;
  }
  return true;
}

// Fills the record's e-mail fields from the list's children in order. For example, with six
// children whose first is flagged default, the first goes to emailAddress1, the second to
// emailAddress2, then emailAddress3, emailAddressWork, emailAddressHome, and the sixth is not
// read. When the first child is not flagged, emailAddress1 is left alone, but the second child
// still goes to emailAddress2.
void COlmItemReader::ReadEmailAddressList(const TiXmlElement& list) {
  OlmContactRecord& record = m_contactRecord;
  const TiXmlElement* address = list.FirstChildElement();
  if (address == nullptr) return;
  // An emailAddress1 that already holds text is kept, so a later address list does not replace it.
  if (IsDefaultAddress(*address) && !record.emailAddress1) {
    CopyAttribute(*address, kAddressAddress, record.emailAddress1);
  }
  for (OlmText OlmContactRecord::*slot : kLaterEmailSlots) {
    // Each slot moves on by one sibling, and the loop stops as soon as the children run out.
    address = address->NextSiblingElement();
    if (address == nullptr) return;
    CopyAttribute(*address, kAddressAddress, record.*slot);
  }
}

BOOL COlmItemReader::ReadGroup(const TiXmlElement* group) {
  // Group children go through ReadGroupField, with false where ReadContact passes true.
  return ReadChildren(group, &COlmItemReader::ReadGroupField, false);
}

bool COlmItemReader::ReadGroupField(const TiXmlElement& child) {
  OlmContactRecord& record = m_contactRecord;
  const std::string_view name = ElementName(child);
  if (name == "OPFGroupCopyDisplayName") {
    CopyText(child, record.displayName);
  } else if (name == "OPFGroupCopyDueDateTime") {
    // The group's due date is stored in the record's modDate field.
    ReadDate(*this, child, record.modDate);
  } else if (name == "OPFGroupCopyMemberList") {
    ReadMemberList(child);
  } else if (name == "OPFGroupCopyNotes") {
    CopyTextWithLength(child, record.notes, record.notesLength);
  } else if (name == "OPFGroupCopyNotesPlain") {
    CopyTextWithLength(child, record.notesPlain, record.notesPlainLength);
  } else {
    return false;
  }
  return true;
}

void COlmItemReader::ReadMemberList(const TiXmlElement& list) {
  // Members from an earlier list are dropped first, so each list replaces the previous one rather
  // than adding to it.
  m_groupMembers.clear();
  for (const TiXmlElement& member : ChildElements(list)) {
    // Each member starts from an empty value, so a missing attribute is not carried over from the
    // member before.
    m_curGroupMember = {};
    if (const char* address = member.Attribute(kAddressAddress)) {
      m_curGroupMember.address = Utf8ToCString(address);
    }
    if (const char* name = member.Attribute(kAddressName)) {
      m_curGroupMember.name = Utf8ToCString(name);
    }
    // Type 0 is an Internet address; so is a type text without digits, which reads as 0.
    if (const char* type = member.Attribute(kAddressType); type && OlmTextToInteger(type) == 0) {
      // A member without a type attribute keeps an empty type. Only a present type that reads as 0
      // becomes "SMTP".
      m_curGroupMember.type = u"SMTP";
    }
    // The member is pushed by value, so the next member's reset of m_curGroupMember leaves this
    // entry unchanged.
    m_groupMembers.push_back(m_curGroupMember);
  }
  // The record points at the reader's own vector, so the list is only as current as the reader's
  // latest member list.
  m_contactRecord.memberList = &m_groupMembers;
}

BOOL COlmItemReader::FreeContactRecord(OlmContactRecord* record) {
  if (record == nullptr) return TRUE;
  try {
    // The member list is emptied through the record's pointer before the record's other members
    // are released.
    if (record->memberList != nullptr) record->memberList->clear();
    // The members named are the contact's integers, its lengths and the member list pointer.
    ReleaseTextsAndDates(*record, &OlmContactRecord::contactImage, &OlmContactRecord::age,
                         &OlmContactRecord::addPictureLength, &OlmContactRecord::notesLength,
                         &OlmContactRecord::notesPlainLength, &OlmContactRecord::memberList);
    return TRUE;
  } catch (...) {
    // Any exception while releasing turns into FALSE, so nothing is thrown to the caller.
    return FALSE;
  }
}
