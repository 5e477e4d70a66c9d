#include "content/paint/ArtCanvas.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace content {

using engine::Color;
using engine::Vector2;

namespace {

// Edges blended over up to this many pixels are left to the painter's own
// anti-aliasing; softer ones are blurred.
constexpr float crispSoftness = 2;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

Surface MakeSurface(cairo_format_t format, int width, int height)
{
    Surface surface(cairo_image_surface_create(format, width, height), &cairo_surface_destroy);
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("a " + std::to_string(width) + "x" + std::to_string(height) +
            " picture cannot be made: " + cairo_status_to_string(cairo_surface_status(surface.get())));
    return surface;
}

float Angle(Vector2 v) { return std::atan2(v.y, v.x); }

// The outward normal of the edge from a to b, corners going clockwise on the screen.
Vector2 Normal(Vector2 a, Vector2 b) { return Vector2(b.y - a.y, a.x - b.x).normalized(); }

void AddPiece(cairo_t* cr, const ShapePiece& piece)
{
    std::vector<Vector2> corners;
    for (const Vector2& corner : piece.corners)
        if (corners.empty() || !(corners.back() == corner))
            corners.push_back(corner);
    while (corners.size() > 1 && corners.front() == corners.back())
        corners.pop_back();
    const float r = piece.radius;
    const std::size_t n = corners.size();
    if (n == 0 || (n < 3 && r <= 0))
        return;
    cairo_new_sub_path(cr);
    if (n == 1) {
        cairo_arc(cr, corners[0].x, corners[0].y, r, 0, 2 * std::numbers::pi);
        cairo_close_path(cr);
        return;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 previous = corners[(i + n - 1) % n];
        const Vector2 corner = corners[i];
        const Vector2 next = corners[(i + 1) % n];
        const Vector2 in = Normal(previous, corner);
        const Vector2 out = Normal(corner, next);
        if (r > 0) {
            // Round the corner: an arc about it from one edge's offset to the next's.
            double from = Angle(in), to = Angle(out);
            if (n == 2)
                to = from + std::numbers::pi; // a line's end turns half round
            cairo_arc(cr, corner.x, corner.y, r, from, to);
        } else {
            // Pulled in: where the two edges, each moved in by -r, meet.
            const Vector2 at = corner + (in + out) * (r / std::max(1 + Vector2::Dot(in, out), 1e-3f));
            cairo_line_to(cr, at.x, at.y);
        }
    }
    cairo_close_path(cr);
}

void AddPieces(cairo_t* cr, const std::vector<ShapePiece>& pieces)
{
    cairo_new_path(cr);
    for (const ShapePiece& piece : pieces)
        AddPiece(cr, piece);
}

void ApplyClips(cairo_t* cr, const Shape& shape)
{
    for (const auto& clip : shape.clips()) {
        AddPieces(cr, clip);
        cairo_clip(cr);
    }
}

void SetSource(cairo_t* cr, const Fill& fill)
{
    if (!fill.gradient || fill.topY == fill.bottomY) {
        cairo_set_source_rgba(cr, fill.top.r, fill.top.g, fill.top.b, fill.top.a);
        return;
    }
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, fill.topY, 0, fill.bottomY);
    cairo_pattern_add_color_stop_rgba(gradient, 0, fill.top.r, fill.top.g, fill.top.b, fill.top.a);
    cairo_pattern_add_color_stop_rgba(gradient, 1, fill.bottom.r, fill.bottom.g, fill.bottom.b, fill.bottom.a);
    cairo_set_source(cr, gradient);
    cairo_pattern_destroy(gradient);
}

// The reciprocal of a box's width in 16.16 fixed point: dividing by multiplying.
std::uint32_t Reciprocal(int width)
{
    return (65536u + static_cast<std::uint32_t>(width) / 2) / static_cast<std::uint32_t>(width);
}

std::uint8_t Average(std::uint32_t sum, std::uint32_t reciprocal)
{
    return static_cast<std::uint8_t>(std::min<std::uint32_t>((sum * reciprocal + 32768) >> 16, 255));
}

// An area of a one-byte-a-pixel picture, `stride` bytes a row.
struct MaskArea {
    std::uint8_t* data;
    std::ptrdiff_t stride;
    int left, top, right, bottom;
};

// One box blur along each row of the area; outside it is clear.
void BlurRows(const MaskArea& area, int radius, std::vector<std::uint8_t>& copy)
{
    const int count = area.right - area.left;
    const int width = 2 * radius + 1;
    const std::uint32_t reciprocal = Reciprocal(width);
    for (int y = area.top; y < area.bottom; ++y) {
        std::uint8_t* line = area.data + y * area.stride + area.left;
        copy.assign(static_cast<std::size_t>(count + 2 * radius + 1), 0);
        std::memcpy(copy.data() + radius, line, static_cast<std::size_t>(count));
        std::uint32_t sum = 0;
        for (int i = 0; i < width - 1; ++i)
            sum += copy[static_cast<std::size_t>(i)];
        for (int i = 0; i < count; ++i) {
            sum += copy[static_cast<std::size_t>(i + width - 1)];
            line[i] = Average(sum, reciprocal);
            sum -= copy[static_cast<std::size_t>(i)];
        }
    }
}

// One box blur down each column of the area, a whole row at a time.
void BlurColumns(const MaskArea& area, int radius, std::vector<std::uint8_t>& copy)
{
    const auto count = static_cast<std::size_t>(area.right - area.left);
    const int rows = area.bottom - area.top;
    const std::uint32_t reciprocal = Reciprocal(2 * radius + 1);
    copy.resize(count * static_cast<std::size_t>(rows));
    for (int y = 0; y < rows; ++y)
        std::memcpy(copy.data() + static_cast<std::size_t>(y) * count, area.data + (area.top + y) * area.stride + area.left,
            count);
    const auto row = [&](int y) { return copy.data() + static_cast<std::size_t>(y) * count; };
    std::vector<std::uint32_t> sums(count, 0);
    for (int y = 0; y < std::min(radius, rows); ++y)
        for (std::size_t x = 0; x < count; ++x)
            sums[x] += row(y)[x];
    for (int y = 0; y < rows; ++y) {
        if (y + radius < rows)
            for (std::size_t x = 0; x < count; ++x)
                sums[x] += row(y + radius)[x];
        std::uint8_t* out = area.data + (area.top + y) * area.stride + area.left;
        for (std::size_t x = 0; x < count; ++x)
            out[x] = Average(sums[x], reciprocal);
        if (y - radius >= 0)
            for (std::size_t x = 0; x < count; ++x)
                sums[x] -= row(y - radius)[x];
    }
}

// The three box blurs that make a straight edge fade as a smoothstep over
// `softness` pixels: together they come close to a Gaussian of the smoothstep's
// spread.
std::array<int, 3> BlurRadii(float softness)
{
    const float sigma = softness / std::sqrt(20.0f);
    const float ideal = std::sqrt(4 * sigma * sigma + 1);
    int lower = static_cast<int>(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const float lowerPasses = (12 * sigma * sigma - 3.0f * static_cast<float>(lower * lower) -
                                  12.0f * static_cast<float>(lower) - 9) /
        (-4.0f * static_cast<float>(lower) - 4);
    const int passesAtLower = std::clamp(static_cast<int>(std::lround(lowerPasses)), 0, 3);
    std::array<int, 3> radii{};
    for (int pass = 0; pass < 3; ++pass)
        radii[static_cast<std::size_t>(pass)] = (pass < passesAtLower ? lower : lower + 2) / 2;
    return radii;
}

// Blurs a coverage mask with those radii, working only on the covered part and
// the margin it spreads into.
void Soften(cairo_surface_t* mask, const std::array<int, 3>& radii)
{
    const int spread = radii[0] + radii[1] + radii[2];
    cairo_surface_flush(mask);
    MaskArea area{cairo_image_surface_get_data(mask), cairo_image_surface_get_stride(mask), 0, 0,
        cairo_image_surface_get_width(mask), cairo_image_surface_get_height(mask)};
    int left = area.right, right = 0, top = area.bottom, bottom = 0;
    for (int y = 0; y < area.bottom; ++y) {
        const std::uint8_t* line = area.data + y * area.stride;
        int first = 0, last = area.right;
        while (first < last && line[first] == 0)
            ++first;
        while (last > first && line[last - 1] == 0)
            --last;
        if (first == last)
            continue;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y + 1;
    }
    if (left >= right)
        return; // nothing covered
    area.left = std::max(left - spread, 0);
    area.right = std::min(right + spread, area.right);
    area.top = std::max(top - spread, 0);
    area.bottom = std::min(bottom + spread, area.bottom);
    std::vector<std::uint8_t> copy;
    for (const int radius : radii)
        if (radius > 0) {
            BlurRows(area, radius, copy);
            BlurColumns(area, radius, copy);
        }
    cairo_surface_mark_dirty(mask);
}

}

void ArtCanvas::SurfaceCloser::operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
void ArtCanvas::ContextCloser::operator()(cairo_t* context) const { cairo_destroy(context); }

ArtCanvas::ArtCanvas(int width, int height)
    : ArtCanvas(MakeSurface(CAIRO_FORMAT_ARGB32, width, height).get(), width, height)
{
}

ArtCanvas::ArtCanvas(cairo_surface_t* target, int width, int height)
    : width_(width), height_(height), surface_(cairo_surface_reference(target)), context_(cairo_create(target))
{
    if (cairo_status(context_.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string("a picture cannot be painted: ") +
            cairo_status_to_string(cairo_status(context_.get())));
}

ArtCanvas::~ArtCanvas() = default;

void ArtCanvas::Paint(const Shape& shape, const Fill& fill, float softness)
{
    cairo_t* cr = context_.get();
    cairo_save(cr);
    if (softness <= crispSoftness && shape.holes().empty()) {
        ApplyClips(cr, shape);
        AddPieces(cr, shape.pieces());
        SetSource(cr, fill);
        cairo_fill(cr);
        cairo_restore(cr);
        return;
    }
    // The shape's coverage first, as a mask: holes taken out, then each clip's
    // coverage multiplied in (a clip set before would also weaken the holes' edges),
    // soft edges blurred last. A soft mask reaches past the picture by as much as
    // the blur spreads, so that a shape running off the picture does not fade there.
    const std::array<int, 3> radii = softness > crispSoftness ? BlurRadii(softness) : std::array<int, 3>{};
    const int margin = radii[0] + radii[1] + radii[2];
    Surface mask = MakeSurface(CAIRO_FORMAT_A8, width_ + 2 * margin, height_ + 2 * margin);
    cairo_t* m = cairo_create(mask.get());
    cairo_translate(m, margin, margin);
    AddPieces(m, shape.pieces());
    cairo_fill(m);
    if (!shape.holes().empty()) {
        cairo_set_operator(m, CAIRO_OPERATOR_CLEAR);
        AddPieces(m, shape.holes());
        cairo_fill(m);
    }
    cairo_set_operator(m, CAIRO_OPERATOR_DEST_IN);
    for (const auto& clip : shape.clips()) {
        AddPieces(m, clip);
        cairo_fill(m);
    }
    cairo_destroy(m);
    if (margin > 0)
        Soften(mask.get(), radii);
    SetSource(cr, fill);
    cairo_mask_surface(cr, mask.get(), -margin, -margin);
    cairo_restore(cr);
}

void ArtCanvas::Lay(const ArtCanvas& picture)
{
    cairo_t* cr = context_.get();
    cairo_save(cr);
    cairo_set_source_surface(cr, picture.surface_.get(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

std::shared_ptr<engine::Texture> ArtCanvas::ToTexture(const std::string& name) const
{
    if (cairo_surface_get_type(surface_.get()) != CAIRO_SURFACE_TYPE_IMAGE)
        throw std::logic_error("a canvas painting on another surface has no pixels to make a texture of");
    cairo_surface_flush(surface_.get());
    const std::uint8_t* data = cairo_image_surface_get_data(surface_.get());
    const std::ptrdiff_t stride = cairo_image_surface_get_stride(surface_.get());
    const auto w = static_cast<std::size_t>(width_);
    const auto h = static_cast<std::size_t>(height_);
    const std::size_t count = w * h;

    auto texture = std::make_shared<engine::Texture>();
    texture->name = name;
    texture->width = width_;
    texture->height = height_;
    texture->rgba.resize(count * 4);
    std::uint8_t* out = texture->rgba.data();
    // How many spreading passes ago a pixel got its colour: 0 painted, `unreached` not yet.
    constexpr std::uint8_t unreached = 255, queued = 254;
    std::vector<std::uint8_t> level(count, unreached);
    // 255 / alpha in 16.16 fixed point, for each alpha.
    static const std::array<std::uint32_t, 256> unmultipliers = [] {
        std::array<std::uint32_t, 256> table{};
        for (std::uint32_t a = 1; a < 256; ++a)
            table[a] = ((255u << 16) + a / 2) / a;
        return table;
    }();
    for (std::size_t y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (std::size_t x = 0; x < w; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            std::uint8_t* q = out + (y * w + x) * 4;
            q[3] = static_cast<std::uint8_t>(a);
            if (a == 0) {
                q[0] = q[1] = q[2] = 0;
                continue;
            }
            level[y * w + x] = 0;
            const std::uint32_t unmultiply = unmultipliers[a];
            for (int c = 0; c < 3; ++c) {
                const std::uint32_t premultiplied = (p >> (16 - 8 * c)) & 0xff;
                q[c] = static_cast<std::uint8_t>(std::min<std::uint32_t>((premultiplied * unmultiply + 32768) >> 16, 255));
            }
        }
    }

    // Spread the edge colours a few pixels into the transparent area, one ring of
    // pixels a pass: each takes the average of its neighbours coloured before,
    // weighted by their alpha, so that a faint shadow's pixel hardly counts.
    std::vector<std::size_t> ring;
    {
        // The first ring: clear pixels with a painted one among their eight neighbours.
        std::vector<std::uint8_t> across(count, 0);
        for (std::size_t y = 0; y < h; ++y)
            for (std::size_t x = 0; x < w; ++x) {
                const std::size_t i = y * w + x;
                across[i] = (level[i] == 0) | (x > 0 && level[i - 1] == 0) | (x + 1 < w && level[i + 1] == 0);
            }
        for (std::size_t y = 0; y < h; ++y)
            for (std::size_t x = 0; x < w; ++x) {
                const std::size_t i = y * w + x;
                if (level[i] != 0 && (across[i] | (y > 0 && across[i - w]) | (y + 1 < h && across[i + w]))) {
                    level[i] = queued;
                    ring.push_back(i);
                }
            }
    }
    std::vector<std::size_t> next;
    for (std::uint8_t pass = 0; pass < 4 && !ring.empty(); ++pass) {
        for (const std::size_t i : ring) {
            const std::size_t x = i % w, y = i / w;
            std::array<int, 3> sum{};
            int found = 0;
            for (std::size_t ny = y > 0 ? y - 1 : 0; ny <= std::min(y + 1, h - 1); ++ny)
                for (std::size_t nx = x > 0 ? x - 1 : 0; nx <= std::min(x + 1, w - 1); ++nx) {
                    const std::size_t n = ny * w + nx;
                    if (level[n] > pass)
                        continue;
                    const int weight = out[n * 4 + 3] + 1;
                    for (std::size_t c = 0; c < 3; ++c)
                        sum[c] += out[n * 4 + c] * weight;
                    found += weight;
                }
            for (std::size_t c = 0; c < 3; ++c)
                out[i * 4 + c] = static_cast<std::uint8_t>(found ? sum[c] / found : 0);
            level[i] = static_cast<std::uint8_t>(pass + 1);
        }
        next.clear();
        for (const std::size_t i : ring) {
            const std::size_t x = i % w, y = i / w;
            for (std::size_t ny = y > 0 ? y - 1 : 0; ny <= std::min(y + 1, h - 1); ++ny)
                for (std::size_t nx = x > 0 ? x - 1 : 0; nx <= std::min(x + 1, w - 1); ++nx) {
                    const std::size_t n = ny * w + nx;
                    if (level[n] == unreached) {
                        level[n] = queued;
                        next.push_back(n);
                    }
                }
        }
        std::swap(ring, next);
    }
    return texture;
}

Color Mix(Color from, Color to, float share)
{
    return {from.r + (to.r - from.r) * share, from.g + (to.g - from.g) * share, from.b + (to.b - from.b) * share,
        from.a + (to.a - from.a) * share};
}

}
