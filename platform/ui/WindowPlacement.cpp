/*
 * Works around the toolkit's 2x1 placeholder window in two ways. ShowAtItsPosition shows the
 * window, then moves the native window to the stored position while it is realized but not yet
 * mapped. MaximizeOnceMapped connects one handler to the map and configure signals and holds back
 * Maximize until the native window is larger than the placeholder. The handler then disconnects
 * itself, so the maximise happens only once.
 */
#include "platform/ui/WindowPlacement.h"

#include <gtk/gtk.h>

namespace {

// The size of the placeholder the toolkit realizes a top-level window with while it waits for
// the window manager's frame sizes.
constexpr int kPlaceholderWidth = 2;
constexpr int kPlaceholderHeight = 1;

// Serves both signals and always returns FALSE, so GTK's own handling of the event goes on. It is
// also called directly, with a null event.
gboolean OnMapOrConfigure(GtkWidget* widget, GdkEvent*, gpointer data) {
  GdkWindow* native = gtk_widget_get_window(widget);
  if (!gtk_widget_get_mapped(widget) || native == nullptr) return FALSE;
  // Both sides at or below 2x1 mean the placeholder is still up, so this waits for a later event.
  if (gdk_window_get_width(native) <= kPlaceholderWidth &&
      gdk_window_get_height(native) <= kPlaceholderHeight) {
    return FALSE;
  }
  // Disconnecting by function and data removes both connections, the map one and the configure
  // one.
  g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<gpointer>(OnMapOrConfigure), data);
  static_cast<wxTopLevelWindow*>(data)->Maximize();
  return FALSE;
}

}  // namespace

void ShowAtItsPosition(wxTopLevelWindow* window) {
  window->Show();
  GtkWidget* widget = window->GetHandle();
  // There is nothing to move when there is no handle, when nothing is realized yet, or when Show
  // already mapped the window.
  if (widget == nullptr || !gtk_widget_get_realized(widget) || gtk_widget_get_mapped(widget)) {
    return;
  }
  const wxPoint position = window->GetPosition();
  gdk_window_move(gtk_widget_get_window(widget), position.x, position.y);
}

void MaximizeOnceMapped(wxTopLevelWindow* window) {
  GtkWidget* widget = window->GetHandle();
  if (widget == nullptr) {
    window->Maximize();
    return;
  }
  for (const char* signal : {"map-event", "configure-event"}) {
    g_signal_connect(widget, signal, G_CALLBACK(OnMapOrConfigure), window);
  }
  // A window already mapped at its normal size is maximised here, and its handlers are removed at
  // once.
  OnMapOrConfigure(widget, nullptr, window);
}
