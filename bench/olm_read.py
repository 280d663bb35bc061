#!/usr/bin/python3
"""Reads every item of an .olm archive with Python's zipfile and ElementTree, as `olm-bench read`
does with the archive reader: the same entries, the same item kinds and the same fields (texts,
integers, dates, address, attendee, category, attachment and member lists). It is the yardstick
of the benchmark, so it takes the fast paths of the standard library where they exist.

Usage: olm_read.py FILE
It ends with exit status 1 when an entry fails to read or the archive holds no items.
"""
import sys
import time
import zipfile
import xml.etree.ElementTree as ET
from datetime import datetime


def date(text):
    try:
        return datetime.fromisoformat(text)
    except ValueError:
        return datetime.now()


def integer(text):
    digits = ""
    for c in text.lstrip():
        if c.isdigit() or (not digits and c in "+-"):
            digits += c
        else:
            break
    try:
        return int(digits)
    except ValueError:
        return 0


def joined(element, name_attr, address_attr):
    return ",".join(f"{c.get(name_attr, '')}<{c.get(address_attr, '')}>" for c in element).rstrip(",")


def categories(element):
    return ",".join(c.get("OPFCategoryCopyName", "") for c in element).rstrip(",")


def attachments(element):
    return [(c.get("OPFAttachmentName"), c.get("OPFAttachmentContentType"),
             c.get("OPFAttachmentContentID"), c.get("OPFAttachmentURL")) for c in element]


def addresses(element):
    return joined(element, "OPFContactEmailAddressName", "OPFContactEmailAddressAddress")


TEXT = lambda e: e.text
INT = lambda e: integer(e.text) if e.text is not None else 0
DATE = lambda e: date(e.text) if e.text is not None else None

MESSAGE_FIELDS = {
    "OPFMessageCopyAttachmentList": attachments,
    "OPFMessageCopyBody": TEXT,
    "OPFMessageCopyHTMLBody": TEXT,
    "OPFMessageCopyGetFlagStatus": INT,
    "OPFMessageCopyCategoryList": categories,
    "OPFMessageCopyFromAddresses": addresses,
    "OPFMessageCopyBCCAddresses": addresses,
    "OPFMessageCopyCCAddresses": addresses,
    "OPFMessageCopyToAddresses": addresses,
    "OPFMessageCopyDisplayTo": TEXT,
    "OPFMessageCopySubject": TEXT,
    "OPFMessageCopyThreadTopic": TEXT,
    "OPFMessageGetPriority": INT,
    "OPFMessageCopyModDate": DATE,
    "OPFMessageCopyReceivedTime": DATE,
    "OPFMessageCopySentTime": DATE,
    "OPFMessageCopyReminderDateTime": DATE,
    "OPFMessageCopyInReplyTo": TEXT,
    "OPFMessageGetIsRead": INT,
}

NOTE_FIELDS = {
    "OPFNoteCopyCreationDate": DATE,
    "OPFNoteCopyModDate": DATE,
    "OPFNoteCopyNonHTMLText": TEXT,
    "OPFNoteCopyText": TEXT,
    "OPFNoteCopyTitle": TEXT,
}


def email_list(element):
    return [c.get("OPFContactEmailAddressAddress") for c in list(element)[:5]]


def first_child_address(element):
    children = list(element)
    return children[0].get("OPFContactEmailAddressAddress") if children else None


def first_child_text(element):
    children = list(element)
    return children[0].text if children else None


CONTACT_SPECIAL = {
    "OPFContactCopyEmailAddressList": email_list,
    "OPFContactCopyDefaultEmailAddress": first_child_address,
    "OPFContactCopyDefaultIMAddress": first_child_address,
    "OPFContactCopyChildren": first_child_text,
    "OPFContactCopyCategoryList": categories,
}


def contact_field(element):
    """Contacts: every "OPFContact..." element is a text, date or integer field."""
    tag = element.tag
    special = CONTACT_SPECIAL.get(tag)
    if special is not None:
        return special
    if tag.startswith("OPFContact"):
        return DATE if tag.endswith(("Date", "Birthday", "Anniversary", "DateTime")) else TEXT
    return None


def members(element):
    return [(c.get("OPFContactEmailAddressName", ""), c.get("OPFContactEmailAddressAddress", ""),
             "SMTP" if integer(c.get("OPFContactEmailAddressType", "1")) == 0 else "")
            for c in element]


GROUP_FIELDS = {
    "OPFGroupCopyDisplayName": TEXT,
    "OPFGroupCopyDueDateTime": DATE,
    "OPFGroupCopyMemberList": members,
    "OPFGroupCopyNotes": TEXT,
    "OPFGroupCopyNotesPlain": TEXT,
}


def pattern(element):
    fields = {"OPFRecurrencePatternInterval": INT, "OPFRecurrencePatternType": TEXT,
              "OPFRecurrencePatternWeek": INT}
    return {c.tag: fields[c.tag](c) for c in element if c.tag in fields}


def recurrence(element):
    fields = {"OPFRecurrenceCopyEndDate": DATE, "OPFRecurrenceCopyStartDate": DATE,
              "OPFRecurrenceGetOccurenceCount": INT, "OPFRecurrenceHasEndDate": INT,
              "OPFRecurrenceIsNoEnd": INT, "OPFRecurrenceIsNumbered": INT,
              "OPFRecurrencePattern": pattern}
    return {c.tag: fields[c.tag](c) for c in element if c.tag in fields}


CALENDAR_FIELDS = {
    "OPFCalendarEventCopyAttendeeList":
        lambda e: joined(e, "OPFCalendarAttendeeName", "OPFCalendarAttendeeAddress"),
    "OPFCalendarEventCopyDescription": TEXT,
    "OPFCalendarEventCopyDescriptionPlain": TEXT,
    "OPFCalendarEventCopyFreeBusyStatus": INT,
    "OPFCalendarEventGetIsAllDayEvent": INT,
    "OPFCalendarEventGetHasReminder": INT,
    "OPFCalendarEventIsRecurring": INT,
    "OPFCalendarEventCopyReminderDelta": INT,
    "OPFCalendarEventCopyEndTime": DATE,
    "OPFCalendarEventCopyStartTime": DATE,
    "OPFCalendarEventCopyModDate": DATE,
    "OPFCalendarEventCopyLocation": TEXT,
    "OPFCalendarEventCopyOrganizer": TEXT,
    "OPFCalendarEventCopySummary": TEXT,
    "OPFCalendarEventCopyTimeZone": TEXT,
    "OPFCalendarEventCopyRecurrence": recurrence,
}


def read_descending(element, fields, record):
    """Fills record from the children; children of other names are descended into."""
    for child in element:
        convert = fields.get(child.tag) if isinstance(fields, dict) else fields(child)
        if convert is None:
            read_descending(child, fields, record)
        else:
            record[child.tag] = convert(child)
    return record


def read_flat(element, fields):
    return {c.tag: fields[c.tag](c) for c in element if c.tag in fields}


def kind_of(name):
    if name.find("Contacts.xml") > 0:
        return "contact"
    if name.find("Groups.xml") > 0:
        return "group"
    if "Notes.xml" in name:
        return "note"
    if name.find("Calendar.xml") > 0:
        return "event"
    return "message"


def main(path):
    counts = dict.fromkeys(("message", "note", "contact", "group", "event", "failed"), 0)
    start = time.monotonic()
    with zipfile.ZipFile(path) as archive:
        for info in archive.infolist():
            name = info.filename
            if "com.microsoft.__Attachments" in name or ".xml" not in name:
                continue
            try:
                root = ET.fromstring(archive.read(info))
            except ET.ParseError:
                counts["failed"] += 1
                continue
            kind = kind_of(name)
            if kind == "message":
                read_descending(root, MESSAGE_FIELDS, {})
                counts[kind] += 1
                continue
            for item in root:
                if kind == "note":
                    read_flat(item, NOTE_FIELDS)
                elif kind == "contact":
                    read_descending(item, contact_field, {})
                elif kind == "group":
                    read_flat(item, GROUP_FIELDS)
                else:
                    read_descending(item, CALENDAR_FIELDS, {})
                counts[kind] += 1
    seconds = time.monotonic() - start
    # A run that read nothing or lost an entry is no figure to compare with.
    if counts["failed"]:
        sys.exit(f"olm_read.py: {counts['failed']} entries of {path} failed to read")
    if not any(counts.values()):
        sys.exit(f"olm_read.py: {path} holds no items")
    print(f"python read: {counts['message']} messages, {counts['note']} notes, "
          f"{counts['contact']} contacts, {counts['group']} groups, {counts['event']} events "
          f"in {seconds:.3f} s", file=sys.stderr)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    try:
        main(sys.argv[1])
    except zipfile.BadZipFile as error:
        sys.exit(f"olm_read.py: {sys.argv[1]}: {error}")
