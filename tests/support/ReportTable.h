// The head of the report's table as the format fixes it, for the tests of the table writer and
// of the report file.
#pragma once

#include <string>

inline const std::u16string kReportTableHead =
    u"<TABLE BORDER=1>\r\n"
    u" <TR>\r\n"
    u"  <TH>S.No.</TH>\r\n"
    u"  <TH>Item Type</TH>\r\n"
    u"  <TH>Attachment</TH>\r\n"
    u"  <TH>To</TH>\r\n"
    u"  <TH>From</TH>\r\n"
    u"  <TH>Subject</TH>\r\n"
    u"  <TH>Date/Time</TH>\r\n"
    u"</TR>\r\n";
