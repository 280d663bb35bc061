// Texts that an archive holds in a form a user cannot read as it stands, made readable for the
// preview: notes and descriptions kept only as HTML, and attachment names that disguise
// themselves.
#pragma once

#include "archive/OlmRecords.h"
#include "platform/WString.h"

class COlmItemReader;

// The notes or description of an item as a user reads them: the plain text where the record has
// one, else the text of its HTML (archives keep both, or only the HTML); empty when it has
// neither.
WString ItemNotesText(COlmItemReader& reader, const OlmText& plain, const OlmText& html);

// An attachment's name as the attachment strip shows it. A name can hold characters that
// reorder or hide what follows them ("rtl" U+202E "gpj.exe" reads "rtlexe.jpg"): the direction
// overrides and isolates (U+202A-U+202E, U+2066-U+2069) show as U+FFFD and control characters
// (U+0000-U+001F) as a blank. Right-to-left scripts and the direction marks (U+200E, U+200F)
// show as stored.
WString AttachmentStripName(WString name);
