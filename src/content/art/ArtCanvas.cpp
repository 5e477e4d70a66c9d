/*
 * Rasterises shapes, given as distance functions, into a buffer of float colours, then turns that
 * buffer into an 8-bit texture. A Paint call tests each pixel of the canvas and blends over what
 * earlier calls left, so the order of calls decides what lies on top. ToTexture only reads the
 * buffer: painting may go on afterwards, and a later call gives a separate texture.
 */
#include "content/art/ArtCanvas.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace content {

using engine::Color;
using engine::Vector2;

namespace {

// Half on the edge, 0 from softness / 2 outside and 1 from softness / 2 inside: at softness 1, a
// centre 0.25 inside gives 0.5 + 0.25 = 0.75. Wider edges are eased by a smoothstep, so a shadow
// starts and ends without a visible kink.
float Coverage(float distance, float softness)
{
    // The floor of 1e-3 keeps a softness of zero from dividing by zero.
    const float t = std::clamp(0.5f - distance / std::max(softness, 1e-3f), 0.0f, 1.0f);
    return softness <= 1 ? t : t * t * (3 - 2 * t);
}

std::uint8_t Byte(float value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

}

ArtCanvas::ArtCanvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Color::clear())
{
}

void ArtCanvas::Paint(const Shape& shape, const Fill& fill, float softness)
{
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const Vector2 at(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const float cover = Coverage(shape(at), softness);
            if (cover <= 0)
                continue;
            const Color paint = fill(at);
            const float a = paint.a * cover;
            Color& pixel = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
            // The fill has straight alpha and is scaled by a here, while the pixel is already
            // premultiplied. White at half alpha over a clear pixel leaves 0.5 in all four
            // channels.
            pixel = {paint.r * a + pixel.r * (1 - a), paint.g * a + pixel.g * (1 - a), paint.b * a + pixel.b * (1 - a),
                a + pixel.a * (1 - a)};
        }
}

void ArtCanvas::Paint(const Shape& shape, Color color, float softness)
{
    Paint(shape, [color](Vector2) { return color; }, softness);
}

std::shared_ptr<engine::Texture> ArtCanvas::ToTexture(const std::string& name) const
{
    auto texture = std::make_shared<engine::Texture>();
    texture->name = name;
    texture->width = width_;
    texture->height = height_;
    texture->rgba.resize(pixels_.size() * 4);
    std::vector<bool> painted(pixels_.size());
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        const Color& p = pixels_[i];
        const std::uint8_t alpha = Byte(p.a);
        painted[i] = alpha > 0;
        // Pixels whose alpha rounds to 0 count as unpainted, so the division never sees a zero
        // alpha.
        const float unmultiply = painted[i] ? 1 / p.a : 0;
        texture->rgba[i * 4] = Byte(p.r * unmultiply);
        texture->rgba[i * 4 + 1] = Byte(p.g * unmultiply);
        texture->rgba[i * 4 + 2] = Byte(p.b * unmultiply);
        texture->rgba[i * 4 + 3] = alpha;
    }
    // Spread the edge colours a few pixels into the transparent area.
    for (int pass = 0; pass < 4; ++pass) {
        // Marks go into a copy, so a pixel filled in this pass is no source until the next one.
        // Each pass therefore grows the colours by one pixel, four in all.
        std::vector<bool> reached = painted;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
                if (painted[i])
                    continue;
                std::array<int, 3> sum{};
                int count = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_)
                            continue;
                        const std::size_t n = static_cast<std::size_t>(ny) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(nx);
                        if (!painted[n])
                            continue;
                        for (int c = 0; c < 3; ++c)
                            sum[static_cast<std::size_t>(c)] += texture->rgba[n * 4 + static_cast<std::size_t>(c)];
                        ++count;
                    }
                if (count == 0)
                    continue;
                // Alpha stays 0, so the spread colour shows only through filtering.
                for (int c = 0; c < 3; ++c)
                    texture->rgba[i * 4 + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(sum[static_cast<std::size_t>(c)] / count);
                reached[i] = true;
            }
        painted = std::move(reached);
    }
    return texture;
}

Fill VerticalGradient(Color topColor, float top, Color bottomColor, float bottom)
{
    // Captures by value, as the fill outlives this call. From top 10 to bottom 30, y = 15 gives a
    // share of 0.25; beyond the ends the end colours hold. The two must differ, since their
    // difference is the divisor.
    return [=](Vector2 at) { return Mix(topColor, bottomColor, std::clamp((at.y - top) / (bottom - top), 0.0f, 1.0f)); };
}

Color Mix(Color from, Color to, float share)
{
    return {from.r + (to.r - from.r) * share, from.g + (to.g - from.g) * share, from.b + (to.b - from.b) * share,
        from.a + (to.a - from.a) * share};
}

}
