/*
 * Turns PNG data embedded in the program into bitmaps and image lists, decoding each one through a
 * memory stream.
 */
#include "platform/ui/ResourceImages.h"

#include <wx/image.h>
#include <wx/mstream.h>

#include "res/EmbeddedResources.h"

namespace {

wxImage LoadResourceImage(std::string_view name) {
  const auto bytes = FindEmbeddedResource(name);
  if (bytes.empty()) return wxImage();
  // The PNG handler is registered on first use, once per process.
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
  wxMemoryInputStream stream(bytes.data(), bytes.size());
  return wxImage(stream, wxBITMAP_TYPE_PNG);
}

}  // namespace

wxBitmap LoadResourceBitmap(std::string_view name) {
  const wxImage image = LoadResourceImage(name);
  return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

wxImageList* LoadImageStrip(std::string_view name, int imageWidth, int imageHeight,
                            const wxColour& mask) {
  // When the image cannot be loaded, the list comes back empty.
  auto* list = new wxImageList(imageWidth, imageHeight, true);
  wxImage strip = LoadResourceImage(name);
  if (!strip.IsOk()) return list;
  if (mask.IsOk()) strip.SetMaskColour(mask.Red(), mask.Green(), mask.Blue());
  // Slices left to right at full widths only: a 50-pixel strip of 16-pixel images gives 3 images,
  // and the last 2 columns are ignored.
  for (int x = 0; x + imageWidth <= strip.GetWidth(); x += imageWidth) {
    list->Add(wxBitmap(strip.GetSubImage(wxRect(x, 0, imageWidth, imageHeight))));
  }
  return list;
}
