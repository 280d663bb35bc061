/*
 * Asks GTK to run the window's tooltip query at once.
 */
#include "platform/ui/ToolTips.h"

#include <gtk/gtk.h>

void ShowToolTipNow(wxWindow* window) {
  if (GtkWidget* widget = window->GetConnectWidget()) gtk_widget_trigger_tooltip_query(widget);
}
