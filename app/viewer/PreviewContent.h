// What the preview viewer shows for one item, made without a window: a preview worker fills it
// and the viewer shows it in one step (CBrevindStaticViewer::ShowPreview).
#pragma once

#include <vector>

#include "platform/WString.h"

// One row of the name/value list.
struct PreviewRow {
  WString label;
  WString value;
};

struct PreviewContent {
  // The header band's texts.
  WString subject;
  WString from;
  WString to;
  WString date;
  // The body panes beside the browser, which always stays shown: the text pane and the
  // name/value list (the edit is never shown).
  bool showTextPane = false;
  bool showFieldList = false;
  // The text pane's text.
  WString text;
  // The attachment strip: names in order, each shown with the icon of its file type.
  std::vector<WString> attachmentNames;
  std::vector<PreviewRow> rows;
  // The message body page to load after the panes are filled; empty when there is none and the
  // browser keeps its page.
  WString bodyPage;
};
