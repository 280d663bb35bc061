// Bitmaps and image lists from the program's embedded PNGs (res/images).
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/imaglist.h>

#include <string_view>

// The named embedded image (file name without extension); an invalid bitmap when missing.
wxBitmap LoadResourceBitmap(std::string_view name);

// Cuts a horizontal strip of equally wide images into an image list (count = strip width /
// image width); pixels of the mask colour, when one is given, are transparent. The caller owns
// the list; it is empty when the image is missing.
wxImageList* LoadImageStrip(std::string_view name, int imageWidth, int imageHeight,
                            const wxColour& mask = wxNullColour);
