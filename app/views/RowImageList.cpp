/*
 * Turns built-in PNG data into a wxImageList of 16 x 16 bitmaps. DecodePng gives one image per
 * entry, falling back to a fully transparent 16 x 16 image. MakeRowImageList adds those images in
 * input order.
 */
#include "app/views/RowImageList.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/mstream.h>

namespace {

constexpr int kSide = 16;

wxImage DecodePng(std::string_view png)
{
    wxImage image;
    if (!png.empty()) {
        // LoadFile with wxBITMAP_TYPE_PNG needs the PNG handler, so it is registered on first use
        // and skipped once FindHandler finds it.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        wxMemoryInputStream stream(png.data(), png.size());
        if (!image.LoadFile(stream, wxBITMAP_TYPE_PNG))
            image = wxImage();
    }
    if (!image.IsOk() || image.GetWidth() != kSide || image.GetHeight() != kSide) {
        image.Create(kSide, kSide);
        image.InitAlpha();
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                image.SetAlpha(x, y, wxIMAGE_ALPHA_TRANSPARENT);
    }
    return image;
}

} // namespace

wxImageList* MakeRowImageList(const std::vector<std::string_view>& pngImages)
{
    auto* images = new wxImageList(kSide, kSide, true, static_cast<int>(pngImages.size()));
    for (const std::string_view png : pngImages)
        images->Add(wxBitmap(DecodePng(png)));
    return images;
}
