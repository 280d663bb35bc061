// Which renderer WebKit draws the program's web views with. WebKit's default renderer on GTK 3
// (pages drawn into DMA-BUF or shared-memory buffers) paints white wherever GTK redraws only a part
// of a view: a strip the window manager exposes as it moves or resizes the window, the place where
// a menu or another window over the page has just closed. The page stays white there until WebKit
// draws a new frame, which a page at rest never does. WebKit's other renderer redraws any part of
// the view from the page. WebKit reads the choice from the environment when the first view is
// made.
#pragma once

// Chooses the renderer that redraws parts, unless the user has set a choice of their own in the
// environment. Every main() that may make a web view calls it first, before the toolkit starts:
// it writes the environment, which the toolkit's and WebKit's threads read without a lock.
void ChooseWebViewRenderer();

// Whether ChooseWebViewRenderer() has run in this process.
bool WebViewRendererChosen();
