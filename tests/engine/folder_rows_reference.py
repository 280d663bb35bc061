#!/usr/bin/env python3
"""The rows a click on a folder must list, read without the program: the archive's entries with
zipfile (in the order of their local headers), the items with ElementTree, and the grid's cells
by the item kinds' rules. Prints one line per row: the seven cell texts, each followed by its
image (-1 for none), then the row's locator (entry index, kind, element ordinal); fields are
separated by tabs, and backslashes, tabs and line breaks in texts are escaped.

Usage: folder_rows_reference.py ARCHIVE FOLDER_ENTRY_INDEX
"""
import re
import sys
import zipfile
import xml.etree.ElementTree as ET
from datetime import datetime, timezone

NO_IMAGE = -1
KIND_CONTACT, KIND_GROUP, KIND_NOTE, KIND_MESSAGE = 0, 1, 2, 3


def entry_rule(name):
    if "com.microsoft.__Attachments" in name:
        return "skip"
    if ".xml" not in name:
        return "skip" if ("Address Book" in name or "Notes" in name) else "end"
    if name.find("Contacts.xml") > 0:
        return "contacts"
    if name.find("Groups.xml") > 0:
        return "groups"
    if name.find("Notes.xml") >= 0:
        return "notes"
    if name.find("Calendar.xml") > 0:
        return "calendar"
    return "message"


def fields(element, names):
    """The elements of the given names below element: a name found is not looked into, any other
    element is; a later one replaces an earlier one of the same name."""
    found = {}
    for child in element:
        if child.tag in names:
            found[child.tag] = child
        else:
            for name, inner in fields(child, names).items():
                found[name] = inner
    return found


def text(element):
    # The XML library drops a text made only of white space.
    if element is None or element.text is None or not element.text.strip(" \t\r\n"):
        return None
    return element.text


def integer(element):
    value = text(element)
    try:
        return int(float(value)) if value is not None else 0
    except ValueError:
        return 0


DATE = r"[ \t]*([0-9]{1,4})([-/])([0-9]{1,2})\2([0-9]{1,2})"
DAY_ALONE = re.compile(DATE + r"[ \t]*")
DATE_AND_TIME = re.compile(
    DATE + r"(?:[ \t]+([0-9]{1,2}):([0-9]{1,2})(?::([0-9]{1,2})(?:\.([0-9]{1,9}))?)?)?[ \t]*")
# The first moment a record's date can hold (a FILETIME's zero).
FIRST_DATE = datetime(1601, 1, 1, tzinfo=timezone.utc)


def instant(value):
    """The moment (UTC) an archive's date text names, or None when it names none: a date and a
    time joined by "T" are a wall-clock time taken as UTC, a date alone is its local midnight."""
    date, _, time = value.partition("T")
    try:
        if not time.strip(" \t\n\v\f\r\u00a0\u3000"):
            m = DAY_ALONE.fullmatch(date)
            if m is None or int(m.group(1)) < 100:
                return None
            when = datetime(int(m.group(1)), int(m.group(3)), int(m.group(4))).astimezone()
        else:
            m = DATE_AND_TIME.fullmatch(date + " " + time)
            if m is None or int(m.group(1)) < 100:
                return None
            year, month, day, hour, minute, second = (int(g or 0) for g in m.group(1, 3, 4, 5, 6, 7))
            millis = int((m.group(8) or "0").ljust(3, "0")[:3])
            when = datetime(year, month, day, hour, minute, second, millis * 1000,
                            tzinfo=timezone.utc)
    except (ValueError, OverflowError):
        return None
    return when if when >= FIRST_DATE else None


def date_of(element):
    value = text(element)
    return instant(value) if value is not None else None


def date_text(when):
    if when is None:
        return ""
    local = when.astimezone()
    if not 100 <= local.year <= 9999:
        return "Invalid DateTime"
    return local.strftime("%d/%m/%Y %H:%M:%S")


def addresses(element):
    if element is None:
        return None
    return ",".join(f"{c.get('OPFContactEmailAddressName', '')}<"
                    f"{c.get('OPFContactEmailAddressAddress', '')}>" for c in element).rstrip(",")


def message_cells(item, note):
    if note:
        names = {"OPFNoteCopyTitle", "OPFNoteCopyModDate"}
        f = fields(item, names)
        subject, to, sender, attachments = text(f.get("OPFNoteCopyTitle")), None, None, False
        priority, read, when = 0, 0, date_of(f.get("OPFNoteCopyModDate"))
    else:
        names = {"OPFMessageCopySubject", "OPFMessageCopyToAddresses",
                 "OPFMessageCopyFromAddresses", "OPFMessageCopyAttachmentList",
                 "OPFMessageGetPriority", "OPFMessageGetIsRead", "OPFMessageCopyReceivedTime",
                 "OPFMessageCopyModDate"}
        f = fields(item, names)
        subject = text(f.get("OPFMessageCopySubject"))
        to = addresses(f.get("OPFMessageCopyToAddresses"))
        sender = addresses(f.get("OPFMessageCopyFromAddresses"))
        attachments = "OPFMessageCopyAttachmentList" in f
        priority = integer(f.get("OPFMessageGetPriority"))
        read = integer(f.get("OPFMessageGetIsRead"))
        when = date_of(f.get("OPFMessageCopyReceivedTime"))
        if when is None:
            when = date_of(f.get("OPFMessageCopyModDate"))
    priority_image = {4: 58, 2: 53}.get(priority, 54)
    return [priority_image, "Email", 52 if read else 51, ("Yes", 56) if attachments else ("", -1),
            to or "", sender or "", subject or "", date_text(when)]


def contact_cells(item, group):
    if group:
        f = fields(item, {"OPFGroupCopyDisplayName", "OPFGroupCopyDueDateTime"})
        subject, when, picture = text(f.get("OPFGroupCopyDisplayName")), \
            date_of(f.get("OPFGroupCopyDueDateTime")), False
        type_text, type_image = "Email", 9
    else:
        f = fields(item, {"OPFContactCopyCommonName", "OPFContactCopyFirstName",
                          "OPFContactCopyModDate", "OPFContactAddPicture"})
        subject = text(f.get("OPFContactCopyCommonName")) or text(f.get("OPFContactCopyFirstName"))
        when = date_of(f.get("OPFContactCopyModDate"))
        picture = text(f.get("OPFContactAddPicture")) is not None
        type_text, type_image = "Contact", 10
    return [58, type_text, type_image, ("Yes", 56) if picture else ("", -1), "", "",
            subject or "", date_text(when)]


def event_cells(item):
    f = fields(item, {"OPFCalendarEventCopySummary", "OPFCalendarEventCopyModDate"})
    return [58, "IPM.Appointment", 20, ("", -1), "", "",
            text(f.get("OPFCalendarEventCopySummary")) or "",
            date_text(date_of(f.get("OPFCalendarEventCopyModDate")))]


def escape(value):
    return value.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r")


def row_line(number, cells, locator):
    number_image, type_text, type_image, (attachment, attachment_image), to, sender, subject, \
        when = cells
    columns = [(str(number), number_image), (type_text, type_image), (attachment, attachment_image),
               (to, NO_IMAGE), (sender, NO_IMAGE), (subject, NO_IMAGE), (when, NO_IMAGE)]
    out = []
    for value, image in columns:
        out += [escape(value), str(image)]
    out += [str(v) for v in locator]
    return "\t".join(out)


def main():
    archive, folder = sys.argv[1], int(sys.argv[2])
    rows = []
    with zipfile.ZipFile(archive) as z:
        entries = sorted(z.infolist(), key=lambda i: i.header_offset)
        for index in range(folder + 1, len(entries)):
            rule = entry_rule(entries[index].filename)
            if rule == "end":
                break
            if rule == "skip":
                continue
            try:
                root = ET.fromstring(z.read(entries[index]))
            except ET.ParseError:
                continue
            if rule == "message":
                rows.append((message_cells(root, False), (index, KIND_MESSAGE, 0)))
                continue
            for ordinal, item in enumerate(root, start=1):
                if rule == "contacts":
                    rows.append((contact_cells(item, False), (index, KIND_CONTACT, ordinal)))
                elif rule == "groups":
                    rows.append((contact_cells(item, True), (index, KIND_GROUP, ordinal)))
                elif rule == "notes":
                    rows.append((message_cells(item, True), (index, KIND_NOTE, ordinal)))
                else:
                    rows.append((event_cells(item), (index, KIND_CONTACT, ordinal)))
    for number, (cells, locator) in enumerate(rows, start=1):
        print(row_line(number, cells, locator))


if __name__ == "__main__":
    main()
