/*
 * Draws every command icon and the program icon from vector shapes at whatever pixel size is asked
 * for. CommandBitmap maps a command id to a Glyph through the kGlyphs table and falls back to a
 * plain page. Draw makes a transparent square image, scales a graphics context so every glyph can
 * be drawn in a 32 × 32 design box, and runs a painter on it. Paint handles the composite glyphs
 * and hands the rest to Shapes, which ends with Page. Fill and Stroke set the pen and brush the
 * shape helpers draw with.
 */
#include "app/ribbon/CommandIcons.h"

#include "app/CommandIds.h"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

namespace {

using Painter = std::function<void(wxGraphicsContext&)>;

// Many commands share one glyph; Page is the fallback for any command without an entry in kGlyphs.
enum class Glyph
{
    Page,
    Play,
    Pause,
    Stop,
    Folder,
    Disk,
    Export,
    Gear,
    Help,
    Info,
    Globe,
    Exit,
    Window,
    Clock,
    Gauge,
    Threads,
    Plus,
    Rescan,
    Cross,
    Skip,
    Chart,
    Palette,
    Magnifier,
    Archive
};

// Colours shared by several glyphs.
const wxColour kBlue(45, 110, 190);
const wxColour kGreen(40, 150, 60);
const wxColour kRed(200, 50, 40);
const wxColour kOrange(230, 140, 20);
const wxColour kYellow(240, 190, 60);
const wxColour kGrey(90, 90, 90);

// The glyph of each command that has one of its own.
constexpr std::pair<int, Glyph> kGlyphs[] = {
    {ID_RUN, Glyph::Play},
    {ID_PAUSE, Glyph::Pause},
    {ID_STOP, Glyph::Stop},
    {ID_OPEN_PROJECT, Glyph::Folder},
    {ID_RECENT_PROJECTS, Glyph::Folder},
    {ID_SAVE_PROJECT, Glyph::Disk},
    {ID_SAVE_PROJECT_AS, Glyph::Disk},
    {ID_EXPORT_RESULTS, Glyph::Export},
    {ID_EXPORT_CSV, Glyph::Export},
    {ID_EXPORT_EXCEL, Glyph::Export},
    {ID_EXPORT_TEXT, Glyph::Export},
    {ID_EXPORT_XML, Glyph::Export},
    {ID_PROGRAM_SETTINGS, Glyph::Gear},
    {ID_EDIT_SETTINGS, Glyph::Gear},
    {ID_SETTINGS_PAGE, Glyph::Gear},
    {ID_NETWORK_PREFERENCES, Glyph::Gear},
    {ID_BACKUP_SETTINGS, Glyph::Archive},
    {ID_RESTORE_SETTINGS, Glyph::Archive},
    {ID_HELP, Glyph::Help},
    {ID_HELP_CONTEXT, Glyph::Help},
    {ID_ABOUT, Glyph::Info},
    {ID_APP_ABOUT, Glyph::Info},
    {ID_HOME_PAGE, Glyph::Globe},
    {ID_ONLINE_SUPPORT, Glyph::Globe},
    {ID_COMPANY_SITE, Glyph::Globe},
    {ID_APP_EXIT, Glyph::Exit},
    {ID_APP_EXIT_TRAY, Glyph::Exit},
    {ID_SHOW_LOG_WINDOW, Glyph::Window},
    {ID_RESTORE_FROM_TRAY, Glyph::Window},
    {ID_SCHEDULER, Glyph::Clock},
    {ID_BANDWIDTH_LIMIT, Glyph::Gauge},
    {ID_LIMIT_HIGH, Glyph::Gauge},
    {ID_LIMIT_NORMAL, Glyph::Gauge},
    {ID_LIMIT_LOW, Glyph::Gauge},
    {ID_LIMIT_NONE, Glyph::Gauge},
    {ID_THREADS_LIMIT, Glyph::Threads},
    {ID_PAUSE_QUEUE, Glyph::Threads},
    {ID_ADD_LINK, Glyph::Plus},
    {ID_RESCAN, Glyph::Rescan},
    {ID_RESCAN_DOMAIN, Glyph::Rescan},
    {ID_RESCAN_SUBFOLDER, Glyph::Rescan},
    {ID_DELETE, Glyph::Cross},
    {ID_DELETE_DOMAIN, Glyph::Cross},
    {ID_DELETE_SUBFOLDER, Glyph::Cross},
    {ID_SKIP, Glyph::Skip},
    {ID_SKIP_DOMAIN, Glyph::Skip},
    {ID_SKIP_SUBFOLDER, Glyph::Skip},
    {ID_BOOST_STATISTICS, Glyph::Chart},
    {ID_STYLE, Glyph::Palette},
    {ID_SEARCH_ENGINES, Glyph::Magnifier},
    {ID_SCHEMES_EDITOR, Glyph::Magnifier},
};

// A linear scan where the first entry for an id wins; an id not in the table gives Glyph::Page.
Glyph GlyphOf(int id)
{
    for (const auto& [command, glyph] : kGlyphs)
        if (command == id)
            return glyph;
    return Glyph::Page;
}

// Every glyph is drawn in a 32 × 32 box; the context is scaled to the size.
void Fill(wxGraphicsContext& gc, const wxColour& colour)
{
    gc.SetBrush(wxBrush(colour));
    // The outline is a darker shade of the fill: a lightness below 100 darkens the colour.
    gc.SetPen(wxPen(colour.ChangeLightness(70), 1));
}

void Stroke(wxGraphicsContext& gc, const wxColour& colour, int width)
{
    gc.SetBrush(*wxTRANSPARENT_BRUSH);
    // A transparent brush makes the next shape an outline only. Widths are in design units, so a
    // width of 4 becomes 2 pixels at size 16.
    gc.SetPen(wxPen(colour, width));
}

// The first point starts the path and each later point adds a straight edge. CloseSubpath then
// joins the last point back to the first before the path is filled and outlined.
void Polygon(wxGraphicsContext& gc, std::initializer_list<wxPoint2DDouble> points)
{
    wxGraphicsPath path = gc.CreatePath();
    bool first = true;
    for (const wxPoint2DDouble& p : points) {
        if (first)
            path.MoveToPoint(p);
        else
            path.AddLineToPoint(p);
        first = false;
    }
    path.CloseSubpath();
    gc.DrawPath(path);
}

void Letter(wxGraphicsContext& gc, const wxString& text, const wxColour& back)
{
    Fill(gc, back);
    // A disc 26 units across centred on (16, 16), the middle of the design box.
    gc.DrawEllipse(3, 3, 26, 26);
    gc.SetFont(wxFontInfo(15).Bold(), *wxWHITE);
    double w = 0, h = 0;
    gc.GetTextExtent(text, &w, &h);
    // Half the text extent is subtracted so the letter sits centred on (16, 16).
    gc.DrawText(text, 16 - w / 2, 16 - h / 2);
}

void Page(wxGraphicsContext& gc)
{
    Fill(gc, wxColour(250, 250, 250));
    // A page with its top-right corner cut from (20, 3) to (26, 9).
    Polygon(gc, {{7, 3}, {20, 3}, {26, 9}, {26, 29}, {7, 29}});
    Stroke(gc, kGrey, 1);
    // Three lines stand for text on the page.
    for (const double y : {13.0, 17.0, 21.0})
        gc.StrokeLine(11, y, 22, y);
}

void Gear(wxGraphicsContext& gc)
{
    Stroke(gc, kGrey, 4);
    // Eight teeth 45° (π/4) apart, each a thick line from radius 8 to 13 around (16, 16). For
    // example i = 2 gives a = π/2 and a tooth from (16, 24) to (16, 29).
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        gc.StrokeLine(16 + 8 * std::cos(a), 16 + 8 * std::sin(a), 16 + 13 * std::cos(a),
                      16 + 13 * std::sin(a));
    }
    // The body disc, 18 across, covers the inner ends of the teeth; the white hub is 8 across.
    Fill(gc, wxColour(150, 150, 150));
    gc.DrawEllipse(7, 7, 18, 18);
    Fill(gc, *wxWHITE);
    gc.DrawEllipse(12, 12, 8, 8);
}

void Clock(wxGraphicsContext& gc)
{
    gc.SetBrush(*wxWHITE_BRUSH);
    gc.SetPen(wxPen(kBlue, 3));
    gc.DrawEllipse(4, 4, 24, 24);
    Stroke(gc, kGrey, 2);
    // Two hands from the centre (16, 16): one up to (16, 8) and one out to (22, 19).
    gc.StrokeLine(16, 16, 16, 8);
    gc.StrokeLine(16, 16, 22, 19);
}

void Gauge(wxGraphicsContext& gc)
{
    Fill(gc, wxColour(220, 235, 250));
    wxGraphicsPath arc = gc.CreatePath();
    // A half disc of radius 13 on the base line y = 22, centred at (16, 22); CloseSubpath closes
    // it along the base.
    arc.AddArc(16, 22, 13, M_PI, 2 * M_PI, true);
    arc.CloseSubpath();
    gc.DrawPath(arc);
    Stroke(gc, kRed, 2);
    // The needle starts at the centre of the base.
    gc.StrokeLine(16, 22, 24, 12);
}

void Globe(wxGraphicsContext& gc)
{
    Fill(gc, wxColour(120, 180, 230));
    gc.DrawEllipse(4, 4, 24, 24);
    Stroke(gc, *wxWHITE, 1);
    // A narrow ellipse 10 wide and the two crossing lines mark the globe's grid.
    gc.DrawEllipse(11, 4, 10, 24);
    gc.StrokeLine(4, 16, 28, 16);
    gc.StrokeLine(16, 4, 16, 28);
}

void Disk(wxGraphicsContext& gc)
{
    Fill(gc, kBlue);
    gc.DrawRoundedRectangle(4, 4, 24, 24, 3);
    Fill(gc, *wxWHITE);
    // A white rectangle along the top edge and a grey one near the bottom, drawn over the blue
    // body.
    gc.DrawRectangle(9, 4, 14, 9);
    Fill(gc, wxColour(210, 210, 210));
    gc.DrawRectangle(8, 18, 16, 10);
}

void Arrow(wxGraphicsContext& gc, const wxColour& colour)
{
    Fill(gc, colour);
    // The shaft runs from x = 14 to 22 and the head ends in a point at (30, 16). Export draws it
    // over a page and Exit over a brown rectangle.
    Polygon(gc, {{14, 13}, {22, 13}, {22, 8}, {30, 16}, {22, 24}, {22, 19}, {14, 19}});
}

void Window(wxGraphicsContext& gc)
{
    Fill(gc, *wxWHITE);
    gc.DrawRectangle(3, 5, 26, 22);
    Fill(gc, kBlue);
    gc.DrawRectangle(3, 5, 26, 5);
    Stroke(gc, kGrey, 1);
    for (const double y : {15.0, 19.0, 23.0})
        gc.StrokeLine(7, y, 25, y);
}

void Rescan(wxGraphicsContext& gc)
{
    Stroke(gc, kGreen, 4);
    wxGraphicsPath arc = gc.CreatePath();
    // An open arc of radius 10 from 0.3 rad to 2π − 0.6 rad leaves a gap near angle 0, where the
    // arrowhead polygon sits.
    arc.AddArc(16, 16, 10, 0.3, 2 * M_PI - 0.6, true);
    gc.StrokePath(arc);
    Fill(gc, kGreen);
    Polygon(gc, {{21, 4}, {29, 10}, {20, 13}});
}

void Palette(wxGraphicsContext& gc)
{
    Fill(gc, wxColour(235, 215, 180));
    gc.DrawEllipse(3, 5, 26, 22);
    const wxColour dots[] = {kRed, kGreen, kBlue, kYellow};
    // Each pair is the top-left corner of a 5 × 5 dot, matched by index to the colours above.
    const double at[][2] = {{9, 10}, {16, 8}, {22, 12}, {10, 18}};
    for (int i = 0; i < 4; ++i) {
        Fill(gc, dots[i]);
        gc.DrawEllipse(at[i][0], at[i][1], 5, 5);
    }
}

// The simplest glyphs, each a few shapes.
void Shapes(wxGraphicsContext& gc, Glyph glyph)
{
    switch (glyph) {
    case Glyph::Play:
        Fill(gc, kGreen);
        Polygon(gc, {{8, 4}, {28, 16}, {8, 28}});
        break;
    case Glyph::Pause:
        Fill(gc, kOrange);
        gc.DrawRoundedRectangle(7, 5, 7, 22, 2);
        gc.DrawRoundedRectangle(18, 5, 7, 22, 2);
        break;
    case Glyph::Stop:
        Fill(gc, kRed);
        gc.DrawRoundedRectangle(6, 6, 20, 20, 3);
        break;
    case Glyph::Folder:
        Fill(gc, kYellow);
        Polygon(gc, {{3, 8}, {12, 8}, {15, 11}, {29, 11}, {29, 27}, {3, 27}});
        break;
    case Glyph::Threads:
        Fill(gc, kBlue);
        for (const double y : {6.0, 14.0, 22.0})
            gc.DrawRoundedRectangle(4, y, 24, 5, 2);
        break;
    case Glyph::Plus:
        Fill(gc, kGreen);
        gc.DrawRectangle(13, 4, 6, 24);
        gc.DrawRectangle(4, 13, 24, 6);
        break;
    case Glyph::Cross:
        Stroke(gc, kRed, 5);
        gc.StrokeLine(7, 7, 25, 25);
        gc.StrokeLine(25, 7, 7, 25);
        break;
    case Glyph::Skip:
        Fill(gc, kOrange);
        Polygon(gc, {{4, 6}, {16, 16}, {4, 26}});
        Polygon(gc, {{16, 6}, {28, 16}, {16, 26}});
        break;
    case Glyph::Chart:
        Fill(gc, kBlue);
        gc.DrawRectangle(5, 16, 6, 12);
        gc.DrawRectangle(13, 8, 6, 20);
        gc.DrawRectangle(21, 12, 6, 16);
        break;
    case Glyph::Magnifier:
        // The handle is drawn first so the lens covers its inner end.
        Stroke(gc, kGrey, 4);
        gc.StrokeLine(19, 19, 28, 28);
        Fill(gc, wxColour(200, 225, 250));
        gc.DrawEllipse(4, 4, 18, 18);
        break;
    case Glyph::Archive:
        Fill(gc, kYellow);
        gc.DrawRectangle(4, 10, 24, 18);
        Fill(gc, kOrange);
        gc.DrawRectangle(3, 5, 26, 6);
        break;
    // Glyph::Page ends here, as does any glyph that neither Paint nor Shapes lists.
    default:
        Page(gc);
        break;
    }
}

// Composite glyphs are drawn here; every other glyph goes to Shapes.
void Paint(wxGraphicsContext& gc, Glyph glyph)
{
    switch (glyph) {
    case Glyph::Disk:
        Disk(gc);
        break;
    case Glyph::Export:
        Page(gc);
        Arrow(gc, kGreen);
        break;
    case Glyph::Gear:
        Gear(gc);
        break;
    case Glyph::Help:
        Letter(gc, "?", kBlue);
        break;
    case Glyph::Info:
        Letter(gc, "i", kBlue);
        break;
    case Glyph::Globe:
        Globe(gc);
        break;
    case Glyph::Exit:
        Fill(gc, wxColour(160, 110, 70));
        gc.DrawRectangle(4, 4, 14, 24);
        Arrow(gc, kRed);
        break;
    case Glyph::Window:
        Window(gc);
        break;
    case Glyph::Clock:
        Clock(gc);
        break;
    case Glyph::Gauge:
        Gauge(gc);
        break;
    case Glyph::Rescan:
        Rescan(gc);
        break;
    case Glyph::Palette:
        Palette(gc);
        break;
    default:
        Shapes(gc, glyph);
        break;
    }
}

wxBitmap Draw(int size, const Painter& painter)
{
    wxImage image(size, size);
    image.InitAlpha();
    // InitAlpha can start the pixels opaque, so the alpha is zeroed and every pixel the painter
    // leaves alone stays transparent.
    std::fill_n(image.GetAlpha(), size * size, 0);
    {
        // The context lives in its own block: it writes its drawing back into the image when
        // destroyed, which must happen before the bitmap is made.
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
        // If no context can be made, the result is a fully transparent bitmap of the right size.
        if (gc) {
            gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
            // Maps the 32-unit design box onto the image; for size 16 the factor is 0.5, so (16,
            // 16) lands on pixel (8, 8).
            gc->Scale(size / 32.0, size / 32.0);
            painter(*gc);
        }
    }
    return wxBitmap(image);
}

} // namespace

wxBitmap CommandBitmap(int commandId, int size)
{
    const Glyph glyph = GlyphOf(commandId);
    // The glyph is captured by value, so the painter does not depend on this call's locals.
    return Draw(size, [glyph](wxGraphicsContext& gc) { Paint(gc, glyph); });
}

wxIconBundle ProgramIcons()
{
    wxIconBundle bundle;
    // Each size is drawn fresh from the shapes instead of being resampled from one bitmap.
    for (const int size : {16, 24, 32, 48, 64}) {
        const wxBitmap bitmap = Draw(size, [](wxGraphicsContext& gc) {
            Fill(gc, kBlue);
            gc.DrawRoundedRectangle(1, 1, 30, 30, 6);
            gc.SetFont(wxFontInfo(17).Bold(), *wxWHITE);
            double w = 0, h = 0;
            gc.GetTextExtent("Z", &w, &h);
            gc.DrawText("Z", 16 - w / 2, 16 - h / 2);
        });
        wxIcon icon;
        icon.CopyFromBitmap(bitmap);
        // Each icon is added to the bundle under its own size.
        bundle.AddIcon(icon);
    }
    return bundle;
}
