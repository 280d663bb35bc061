// The flat item records the item readers fill, one item at a time. Texts are the XML's UTF-8
// bytes; a field that no element supplied is null (std::nullopt), which differs from an empty
// text. Assigning {} gives the empty record that every read starts from.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "platform/WString.h"

// A text as the parsed document gives it (UTF-8 bytes, no terminator counted).
using OlmText = std::optional<std::string>;
// The wall-clock date and time written in the XML, without a time-zone step.
using OlmDate = std::optional<FILETIME>;

// One attachment of a message, from the attributes of one child of its attachment list. All
// four are copies, so they stay valid after the document is cleared.
struct OlmAttachment {
  OlmText name;         // "OPFAttachmentName"
  OlmText contentType;  // "OPFAttachmentContentType"
  OlmText contentID;    // "OPFAttachmentContentID"
  OlmText url;          // "OPFAttachmentURL": the attachment's entry path inside the archive
};

// A message or a note.
struct OlmMessageRecord {
  OlmDate creationDate;  // notes only
  OlmDate modDate;
  OlmDate receivedTime;
  OlmDate reminderDateTime;
  OlmText body;  // a note's plain text
  std::uint64_t bodyLength = 0;
  OlmText ccAddresses;
  OlmText bccAddresses;
  OlmText htmlBody;  // a note's HTML text
  std::uint64_t htmlBodyLength = 0;
  OlmText inReplyTo;
  OlmText displayTo;
  std::int32_t priority = 0;
  OlmText threadTopic;
  OlmText subject;  // a note's title
  std::int32_t isRead = 0;
  OlmText fromAddresses;
  OlmDate sentTime;
  OlmText toAddresses;
  // Not owned: the reader's attachment vector, which the next attachment list or the release
  // empties.
  std::vector<OlmAttachment>* attachmentList = nullptr;
  std::int32_t getFlagStatus = 0;
  OlmText categoryList;
};

// One member of a contact group.
struct OlmGroupMember {
  WString name;
  WString type;  // "SMTP" or empty
  WString address;
  WString extra;  // always empty
};

// A contact or a contact group. The fields no element fills stay null; the preview shows them.
struct OlmContactRecord {
  OlmText emailAddress1;
  OlmText emailAddress2;
  OlmText emailAddress3;
  OlmText emailAddressHome;
  OlmText emailAddressWork;
  OlmText assistantName;
  OlmText assistantPhone;
  OlmDate birthday;
  OlmText businessCity;
  OlmText businessCountry;
  OlmText businessFax;
  OlmText businessHomePage;
  OlmText businessPhone;
  OlmText businessPhone2;
  OlmText businessZip;
  OlmText businessState;
  OlmText businessStreetAddress;
  OlmText callbackPhone;
  OlmText carPhone;
  OlmText companyMainPhone;
  OlmText businessCompany;
  OlmText businessDepartment;
  OlmText namePrefix;
  OlmText firstName;
  OlmText internetFreeBusyAddress;
  OlmText commonName;
  std::int32_t contactImage = 0;
  std::int32_t age = 0;
  OlmText interests;
  OlmText homeCity;
  OlmText homeCountry;
  OlmText homeFax;
  OlmText homePhone;
  OlmText homePhone2;
  OlmText homeZip;
  OlmText homeState;
  OlmText homeStreetAddress;
  OlmText isdnPhone;
  OlmText businessTitle;
  OlmText managerName;
  OlmText middleName;
  OlmText cellPhone;
  OlmText nickName;
  OlmText businessOffice;
  OlmText otherCity;
  OlmText otherCountry;
  OlmText otherPhone;
  OlmText otherZip;
  OlmText otherState;
  OlmText otherStreetAddress;
  OlmText pager;
  OlmText homeWebPage;
  OlmText primaryFax;
  OlmText mainPhone;
  OlmText profession;
  OlmText radioPhone;
  OlmText spousesName;
  OlmText setNameSuffix;
  OlmText lastName;
  OlmText telex;
  OlmText defaultEmailAddress;
  OlmText ttyTddPhone;
  OlmText defaultIMAddress;
  OlmDate anniversary;
  OlmDate modDate;
  OlmText children;
  OlmText custom1Data;
  OlmText custom2Data;
  OlmText custom3Data;
  OlmText custom4Data;
  OlmText addPicture;
  std::uint32_t addPictureLength = 0;
  OlmText astrologySign;
  OlmText bloodType;
  OlmText categoryList;
  OlmText customPhone1;
  OlmText customPhone2;
  OlmText customPhone3;
  OlmText customPhone4;
  OlmText notes;
  std::uint32_t notesLength = 0;
  OlmText notesPlain;
  std::uint32_t notesPlainLength = 0;
  // Not owned: the reader's group-member vector.
  std::vector<OlmGroupMember>* memberList = nullptr;
  OlmText displayName;  // groups only
};

// A calendar event, with its recurrence and the recurrence's pattern.
struct OlmCalendarRecord {
  OlmDate endTime;
  OlmDate modDate;
  OlmText description;
  std::uint32_t descriptionLength = 0;
  OlmText descriptionPlain;
  OlmText summary;
  std::uint32_t descriptionPlainLength = 0;
  OlmText organizer;
  std::int32_t freeBusyStatus = 0;
  std::int32_t isRecurring = 0;
  OlmText location;
  std::int32_t hasReminder = 0;
  std::int32_t reminderDelta = 0;
  OlmDate startTime;
  OlmText timeZone;
  std::int32_t isAllDayEvent = 0;
  OlmDate startDate;  // the recurrence's
  OlmDate endDate;    // the recurrence's
  OlmText attendeeList;
  std::int32_t occurenceCount = 0;
  std::int32_t hasEndDate = 0;
  std::int32_t isNoEnd = 0;
  std::int32_t isNumbered = 0;
  std::int32_t patternInterval = 0;
  OlmText patternType;
  std::int32_t patternWeek = 0;
};
