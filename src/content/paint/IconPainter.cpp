/*
 * Draws the white button glyphs with cairo paths and writes the application icon as SVG. Each
 * public glyph method hands its drawing function to Glyph, which prepares a canvas and turns the
 * result into a sprite. The drawing functions share one cairo context state, so a line width or
 * operator they set stays in force for their later strokes. They also rely on cairo emptying the
 * path after each fill or stroke, unless it is preserved.
 */
#include "content/paint/IconPainter.h"

#include "content/art/ArtScale.h"
#include "content/paint/ArtCanvas.h"
#include "content/paint/UiPainter.h"

#include <cairo-svg.h>
#include <cairo.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>

namespace content {

namespace {

// Every glyph is drawn on a 96-pixel square, about 16 pixels clear of its edges,
// with lines of one weight and round ends, in white.
constexpr int iconSize = 96;
// The round ends add half of this, 4.5 pixels, beyond each end point, which counts towards the
// clear margin.
constexpr double stroke = 9;
constexpr double pi = std::numbers::pi;

double Radians(double degrees) { return degrees * pi / 180; }

// Paints one glyph: the drawing gets the painter set to white, the stroke weight
// and round caps and joins.
std::shared_ptr<const engine::Sprite> Glyph(const std::string& name, const std::function<void(cairo_t*)>& draw)
{
    ArtCanvas canvas(iconSize, iconSize);
    cairo_t* cr = canvas.context();
    // Undoes whatever the drawing changes in the context, so the canvas gets its own state back.
    cairo_save(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, stroke);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    draw(cr);
    cairo_restore(cr);
    return engine::Sprite::FromTexture(canvas.ToTexture(name), uiPixelsPerUnit);
}

// Strokes whatever path is pending along with its own line, so finish any earlier path before
// calling it.
void Line(cairo_t* cr, double x0, double y0, double x1, double y1)
{
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

void Dot(cairo_t* cr, double x, double y, double radius)
{
    // Without a new sub-path, the arc would be joined to the current point by a straight line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, radius, 0, 2 * pi);
    cairo_fill(cr);
}

// Fills the path and strokes it too, so that its corners come out round.
void FillRounded(cairo_t* cr)
{
    // A plain fill would empty the path and leave nothing to stroke. The stroke also grows the
    // shape by half the line width on every side.
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

// A closed arrow head with its tip at (x, y), pointing along `degrees` (y down).
void ArrowHead(cairo_t* cr, double x, double y, double degrees, double length)
{
    const double a = Radians(degrees);
    // The two rear corners lie 0.6 radians, about 34 degrees, either side of the backward
    // direction.
    const double back = a + pi;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + length * std::cos(back - 0.6), y + length * std::sin(back - 0.6));
    cairo_line_to(cr, x + length * std::cos(back + 0.6), y + length * std::sin(back + 0.6));
    cairo_close_path(cr);
    cairo_set_line_width(cr, stroke * 0.6);
    FillRounded(cr);
    // Goes back to the standard weight, not to the one the caller had, so a caller with its own
    // width must set it again.
    cairo_set_line_width(cr, stroke);
}

// The note of the music icons: a round head, its stem and a flag.
void Note(cairo_t* cr, double x)
{
    // The turned and stretched space is only for building the head. Cairo keeps a path in device
    // space, so it survives the restore, and the stem and flag are then drawn in plain
    // coordinates.
    cairo_save(cr);
    cairo_translate(cr, x, 66);
    cairo_rotate(cr, Radians(-20));
    cairo_scale(cr, 1.3, 1);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 9.5, 0, 2 * pi);
    cairo_restore(cr);
    cairo_fill(cr);
    Line(cr, x + 9, 64, x + 9, 22);
    cairo_move_to(cr, x + 9, 22);
    cairo_curve_to(cr, x + 12, 32, x + 26, 32, x + 24, 46);
    cairo_stroke(cr);
}

void DrawPlay(cairo_t* cr)
{
    // The corners average to (48, 48), so the triangle looks centred although its box sits to the
    // right.
    cairo_move_to(cr, 36, 26);
    cairo_line_to(cr, 72, 48);
    cairo_line_to(cr, 36, 70);
    cairo_close_path(cr);
    FillRounded(cr);
}

void DrawSettings(cairo_t* cr)
{
    // Eight teeth round a wheel with a hole through its middle.
    constexpr int teeth = 8;
    constexpr double outer = 35, body = 26, hole = 11;
    // Each tooth takes 45 degrees: 26 at its base, then a 19-degree arc of the wheel. The arc ends
    // at middle + 32, exactly where the next tooth begins.
    for (int i = 0; i < teeth; ++i) {
        const double middle = Radians(360.0 / teeth * i);
        const double baseHalf = Radians(13), tipHalf = Radians(9);
        // On the first pass there is no current point, and cairo then treats the line as a move.
        cairo_line_to(cr, 48 + body * std::cos(middle - baseHalf), 48 + body * std::sin(middle - baseHalf));
        cairo_line_to(cr, 48 + outer * std::cos(middle - tipHalf), 48 + outer * std::sin(middle - tipHalf));
        cairo_line_to(cr, 48 + outer * std::cos(middle + tipHalf), 48 + outer * std::sin(middle + tipHalf));
        cairo_line_to(cr, 48 + body * std::cos(middle + baseHalf), 48 + body * std::sin(middle + baseHalf));
        cairo_arc(cr, 48, 48, body, middle + baseHalf, middle + Radians(360.0 / teeth) - baseHalf);
    }
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    // The hole runs against the outline's direction. Under cairo's default winding rule the two
    // cancel out inside it; drawn the same way round, it would be filled.
    cairo_arc_negative(cr, 48, 48, hole, 2 * pi, 0);
    cairo_close_path(cr);
    // The stroke adds 1.5 pixels all round, so the teeth reach 36.5 and the hole shrinks to 9.5.
    cairo_set_line_width(cr, 3);
    FillRounded(cr);
}

void DrawBack(cairo_t* cr)
{
    Line(cr, 72, 48, 26, 48);
    cairo_move_to(cr, 46, 27);
    cairo_line_to(cr, 25, 48);
    cairo_line_to(cr, 46, 69);
    cairo_stroke(cr);
}

void DrawShare(cairo_t* cr)
{
    cairo_set_line_width(cr, stroke * 0.75);
    // The links go first and end inside the dots, which cover their ends.
    Line(cr, 64, 28, 32, 48);
    Line(cr, 32, 48, 64, 68);
    Dot(cr, 66, 26, 11);
    Dot(cr, 30, 48, 11);
    Dot(cr, 66, 70, 11);
}

void DrawReset(cairo_t* cr)
{
    // Most of a circle, going round clockwise, the arrow at its end in the upper right.
    constexpr double radius = 25, endDegrees = 290;
    cairo_arc(cr, 48, 50, radius, 0, Radians(endDegrees));
    cairo_stroke(cr);
    // Angles grow clockwise here because y points down, so a quarter turn further is the direction
    // of travel.
    const double end = Radians(endDegrees), heading = end + pi / 2;
    // The tip lies 9 pixels past the arc's end, at about (65, 29.6), so the head's rear covers the
    // end of the line.
    const double x = 48 + radius * std::cos(end) + 9 * std::cos(heading);
    const double y = 50 + radius * std::sin(end) + 9 * std::sin(heading);
    ArrowHead(cr, x, y, endDegrees + 90, 20);
}

void DrawHome(cairo_t* cr)
{
    cairo_move_to(cr, 18, 46);
    cairo_line_to(cr, 48, 20);
    cairo_line_to(cr, 78, 46);
    cairo_stroke(cr);
    // The walls start inside the roof's stroke, which passes x = 28 at about y = 37, so the lines
    // merge without a gap.
    cairo_move_to(cr, 28, 42);
    cairo_line_to(cr, 28, 76);
    cairo_line_to(cr, 68, 76);
    cairo_line_to(cr, 68, 42);
    cairo_stroke(cr);
    cairo_rectangle(cr, 42, 56, 12, 20);
    cairo_fill(cr);
}

void DrawMusicOn(cairo_t* cr)
{
    Note(cr, 24);
    cairo_set_line_width(cr, stroke * 0.75);
    // The radii are 11 apart and the line is 6.75 wide, which leaves 4.25 pixels clear between the
    // waves.
    for (const double radius : {10.0, 21.0}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 58, 46, radius, Radians(-45), Radians(45));
        cairo_stroke(cr);
    }
}

void DrawMusicOff(cairo_t* cr)
{
    Note(cr, 30);
    // The stroke through it, with a clear gap on either side so it reads as a cross-out.
    cairo_save(cr);
    // Clearing erases the note's pixels under a 19.8-pixel line. The 9-pixel stroke drawn
    // afterwards leaves 5.4 clear on each side. The restore must come first, or that stroke would
    // erase too.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_set_line_width(cr, stroke * 2.2);
    Line(cr, 20, 20, 76, 76);
    cairo_restore(cr);
    Line(cr, 20, 20, 76, 76);
}

void DrawHelp(cairo_t* cr)
{
    // Cairo raises an end angle below the start by full turns, so this sweeps 210 degrees over the
    // top, to 390. The curve carries on from there into the stem.
    cairo_arc(cr, 48, 36, 15, Radians(180), Radians(30));
    cairo_curve_to(cr, 60, 48, 48, 50, 48, 60);
    cairo_stroke(cr);
    Dot(cr, 48, 75, 6);
}

void DrawStar(cairo_t* cr)
{
    constexpr double outer = 36, inner = 15;
    // Ten points 36 degrees apart alternate between tip and notch, starting straight up. The
    // centre is at y = 52 because the lower tips reach only to about 81, while the top one is at
    // 16.
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? outer : inner;
        const double a = Radians(-90 + 36.0 * i);
        cairo_line_to(cr, 48 + radius * std::cos(a), 52 + radius * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_set_line_width(cr, 4);
    FillRounded(cr);
}

void DrawStore(cairo_t* cr)
{
    // The bag, and its handle above it.
    cairo_move_to(cr, 24, 38);
    cairo_line_to(cr, 72, 38);
    cairo_line_to(cr, 76, 78);
    cairo_line_to(cr, 20, 78);
    cairo_close_path(cr);
    cairo_set_line_width(cr, 6);
    FillRounded(cr);
    cairo_set_line_width(cr, stroke * 0.8);
    // The half circle ends at x = 36 and 60, straight above the two holes, and its ends sink into
    // the bag's top edge.
    cairo_arc(cr, 48, 36, 12, Radians(180), Radians(360));
    cairo_stroke(cr);
    // Two holes where the handle goes in.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    Dot(cr, 36, 48, 3.5);
    Dot(cr, 60, 48, 3.5);
    // Without this, anything drawn later in the glyph would erase instead of paint.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void DrawPrivacy(cairo_t* cr)
{
    // A shield with a tick cut out of it.
    cairo_move_to(cr, 48, 16);
    cairo_curve_to(cr, 58, 22, 68, 24, 76, 24);
    cairo_curve_to(cr, 76, 52, 68, 70, 48, 82);
    cairo_curve_to(cr, 28, 70, 20, 52, 20, 24);
    cairo_curve_to(cr, 28, 24, 38, 22, 48, 16);
    cairo_close_path(cr);
    cairo_set_line_width(cr, 4);
    FillRounded(cr);
    // The tick has to be cut out, since white on the white shield would not show.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_set_line_width(cr, stroke * 0.8);
    cairo_move_to(cr, 35, 48);
    cairo_line_to(cr, 45, 58);
    cairo_line_to(cr, 62, 38);
    cairo_stroke(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void DrawLeaderboard(cairo_t* cr)
{
    // Three steps, the winner's in the middle, a star over it.
    cairo_set_line_width(cr, 4);
    // All three steps stand on y = 78. They are 4 pixels apart, and the 4-pixel outline adds 2 to
    // each side, so they just touch and read as one podium.
    cairo_rectangle(cr, 17, 54, 18, 24);
    cairo_rectangle(cr, 39, 40, 18, 38);
    cairo_rectangle(cr, 61, 62, 18, 16);
    FillRounded(cr);
    constexpr double outer = 10, inner = 4.2;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? outer : inner;
        const double a = Radians(-90 + 36.0 * i);
        cairo_line_to(cr, 48 + radius * std::cos(a), 24 + radius * std::sin(a));
    }
    // With its outline the star ends near y = 33, about 5 pixels above the middle step.
    cairo_close_path(cr);
    cairo_set_line_width(cr, 2);
    FillRounded(cr);
}

void DrawClose(cairo_t* cr)
{
    Line(cr, 28, 28, 68, 68);
    Line(cr, 68, 28, 28, 68);
}

void DrawMail(cairo_t* cr)
{
    cairo_rectangle(cr, 18, 26, 60, 44);
    cairo_stroke(cr);
    // The flap's ends lie within the envelope's outline, so their round caps do not stick out.
    cairo_move_to(cr, 20, 30);
    cairo_line_to(cr, 48, 52);
    cairo_line_to(cr, 76, 30);
    cairo_stroke(cr);
}

}

std::shared_ptr<const engine::Sprite> IconPainter::Play(const std::string& name) { return Glyph(name, DrawPlay); }
std::shared_ptr<const engine::Sprite> IconPainter::Settings(const std::string& name) { return Glyph(name, DrawSettings); }
std::shared_ptr<const engine::Sprite> IconPainter::Back(const std::string& name) { return Glyph(name, DrawBack); }
std::shared_ptr<const engine::Sprite> IconPainter::Share(const std::string& name) { return Glyph(name, DrawShare); }
std::shared_ptr<const engine::Sprite> IconPainter::Reset(const std::string& name) { return Glyph(name, DrawReset); }
std::shared_ptr<const engine::Sprite> IconPainter::Home(const std::string& name) { return Glyph(name, DrawHome); }
std::shared_ptr<const engine::Sprite> IconPainter::MusicOn(const std::string& name) { return Glyph(name, DrawMusicOn); }
std::shared_ptr<const engine::Sprite> IconPainter::MusicOff(const std::string& name) { return Glyph(name, DrawMusicOff); }
std::shared_ptr<const engine::Sprite> IconPainter::Help(const std::string& name) { return Glyph(name, DrawHelp); }
std::shared_ptr<const engine::Sprite> IconPainter::Star(const std::string& name) { return Glyph(name, DrawStar); }
std::shared_ptr<const engine::Sprite> IconPainter::Store(const std::string& name) { return Glyph(name, DrawStore); }
std::shared_ptr<const engine::Sprite> IconPainter::Privacy(const std::string& name) { return Glyph(name, DrawPrivacy); }
std::shared_ptr<const engine::Sprite> IconPainter::Leaderboard(const std::string& name)
{
    return Glyph(name, DrawLeaderboard);
}
std::shared_ptr<const engine::Sprite> IconPainter::Close(const std::string& name) { return Glyph(name, DrawClose); }
std::shared_ptr<const engine::Sprite> IconPainter::Mail(const std::string& name) { return Glyph(name, DrawMail); }

std::string IconPainter::AppIconSvg(int size)
{
    // Declared before the surface so that it outlives it: cairo holds a pointer to this string and
    // writes through it until the surface is finished.
    std::string document;
    const cairo_write_func_t append = [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_svg_surface_create_for_stream(append, &document, size, size), &cairo_surface_destroy);
    // Sized in pixels, as icon themes measure, rather than cairo's default points.
    cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_PX);
    {
        // The block ends the canvas, and with it the drawing context, before the surface is
        // finished.
        ArtCanvas canvas(surface.get(), size, size);
        PaintAppIcon(canvas);
    }
    // Finishing writes out what cairo still holds back, so the text is complete only after this.
    // Cairo reports failures through the surface's status, which is why it is checked last.
    cairo_surface_finish(surface.get());
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string("the icon cannot be written as SVG: ") +
            cairo_status_to_string(cairo_surface_status(surface.get())));
    return document;
}

}
