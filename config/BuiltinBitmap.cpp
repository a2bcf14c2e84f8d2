/*
 * Turns a built-in PNG resource into a bitmap, giving the null bitmap when the resource is absent
 * or fails to decode.
 */
#include "config/BuiltinBitmap.h"

#include "foundation/BuiltinResources.h"

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

wxBitmap BuiltinBitmap(const char* fileName)
{
    const auto png = FindBuiltinResource(fileName);
    if (!png)
        return wxNullBitmap;
    // Registered on first need only, so later calls add no second PNG handler.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxLogNull quiet; // a broken picture is no reason for a message
    wxMemoryInputStream stream(png->data(), png->size());
    wxImage image(stream, wxBITMAP_TYPE_PNG);
    return image.IsOk() ? wxBitmap(image) : wxNullBitmap;
}
