// Where a window manager finds a shown top-level window: the position the program gave it must be
// the native window's own when it is mapped, with the hint that says the program chose it, since a
// manager that honours a program's position places the window there (and restores it there after
// maximising). The tests' display has no window manager, so the test plays one: it announces a
// manager that reports frame sizes, which makes the toolkit hold the show back until the frame
// sizes arrive, and then reports them.
#include "platform/ui/WindowPlacement.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <optional>
#include <utility>

#include "support/EventPump.h"

// Xlib's headers define macros (None, Status, Bool) that clash with names in the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace {

// A corner on the screen, printed readably by the test's messages.
using ScreenPair = std::pair<int, int>;

// What the window manager sees of a native window at the moment it is mapped (the toolkit maps it
// at its placeholder size and asks for its real size once the manager has placed it).
struct MappedWindow {
  ScreenPair position;
  long hintFlags = 0;
};

// A window manager that draws no frames and only answers the toolkit's question about frame
// sizes. It announces itself on the root window the way the managers' common conventions say,
// and takes the announcement back when it goes.
class FrameSizeReportingManager {
 public:
  FrameSizeReportingManager()
      : display_(GDK_DISPLAY_XDISPLAY(gdk_display_get_default())),
        root_(DefaultRootWindow(display_)),
        check_(XCreateSimpleWindow(display_, root_, -10, -10, 1, 1, 0, 0, 0)) {
    const Atom supportingCheck = Intern("_NET_SUPPORTING_WM_CHECK");
    for (const Window window : {root_, check_}) {
      XChangeProperty(display_, window, supportingCheck, XA_WINDOW, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(&check_), 1);
    }
    const Atom supported[] = {Intern("_NET_REQUEST_FRAME_EXTENTS"), Intern("_NET_FRAME_EXTENTS")};
    XChangeProperty(display_, root_, Intern("_NET_SUPPORTED"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(supported), 2);
    XSync(display_, False);
  }

  ~FrameSizeReportingManager() {
    XDeleteProperty(display_, root_, Intern("_NET_SUPPORTED"));
    XDeleteProperty(display_, root_, Intern("_NET_SUPPORTING_WM_CHECK"));
    XDestroyWindow(display_, check_);
    XSync(display_, False);
    // The toolkit forgets the manager when it sees the announcing window destroyed.
    PumpRounds(3);
  }

  // What a manager does when the toolkit asks for the frame sizes of a window it has not mapped
  // yet: it tells the window where it stands (a synthetic configure notice, unchanged here) and
  // sets the sizes, all four zero for a frame without borders.
  void ReportFrameSizes(Window window) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display_, window, &attributes);
    XEvent notice{};
    notice.xconfigure.type = ConfigureNotify;
    notice.xconfigure.event = window;
    notice.xconfigure.window = window;
    notice.xconfigure.x = attributes.x;
    notice.xconfigure.y = attributes.y;
    notice.xconfigure.width = attributes.width;
    notice.xconfigure.height = attributes.height;
    XSendEvent(display_, window, False, StructureNotifyMask, &notice);
    const long extents[4] = {0, 0, 0, 0};
    XChangeProperty(display_, window, Intern("_NET_FRAME_EXTENTS"), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(extents), 4);
    XSync(display_, False);
  }

 private:
  Atom Intern(const char* name) { return XInternAtom(display_, name, False); }

  Display* display_;
  Window root_;
  Window check_;
};

// The native window's corner on the screen, as the X server has it.
ScreenPair NativePosition(GdkWindow* native) {
  Display* display = GDK_WINDOW_XDISPLAY(native);
  int rootX = 0;
  int rootY = 0;
  Window child = 0;
  XTranslateCoordinates(display, GDK_WINDOW_XID(native), DefaultRootWindow(display), 0, 0, &rootX,
                        &rootY, &child);
  return {rootX, rootY};
}

MappedWindow ReadMappedWindow(GdkWindow* native) {
  MappedWindow mapped;
  mapped.position = NativePosition(native);
  XSizeHints hints;
  long supplied = 0;
  if (XGetWMNormalHints(GDK_WINDOW_XDISPLAY(native), GDK_WINDOW_XID(native), &hints, &supplied)) {
    mapped.hintFlags = hints.flags;
  }
  return mapped;
}

gboolean RecordWhenMapped(GtkWidget* widget, GdkEvent*, gpointer data) {
  *static_cast<std::optional<MappedWindow>*>(data) =
      ReadMappedWindow(gtk_widget_get_window(widget));
  return FALSE;
}

TEST(WindowPlacementTest, AWindowManagerFindsTheShownWindowWhereItWasMoved) {
  const wxRect placed(300, 200, 600, 400);
  FrameSizeReportingManager manager;
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Placed", wxDefaultPosition, placed.GetSize());
  frame->Move(placed.GetPosition());
  std::optional<MappedWindow> mapped;
  g_signal_connect(frame->GetHandle(), "map-event", G_CALLBACK(RecordWhenMapped), &mapped);

  ShowAtItsPosition(frame);
  GtkWidget* widget = frame->GetHandle();
  if (gtk_widget_get_mapped(widget)) {
    frame->Destroy();
    GTEST_SKIP() << "the toolkit showed the window at once: it had looked for a window manager "
                    "shortly before this test began (run the test in a process of its own)";
  }
  manager.ReportFrameSizes(GDK_WINDOW_XID(gtk_widget_get_window(widget)));
  PumpUntil([&] { return mapped.has_value(); });
  g_signal_handlers_disconnect_by_data(widget, &mapped);
  frame->Destroy();
  PumpOnce();

  ASSERT_TRUE(mapped.has_value());
  EXPECT_EQ(mapped->position, ScreenPair(placed.x, placed.y));
  EXPECT_NE(mapped->hintFlags & (PPosition | USPosition), 0);
}

}  // namespace
