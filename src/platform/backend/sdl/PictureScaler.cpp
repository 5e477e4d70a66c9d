#include "platform/backend/sdl/PictureScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// For each output pixel along one axis, the run of source pixels it draws on, with
// their weights: weights[first .. first + count) of the axis' weight list.
struct Axis {
    std::vector<int> first;  // first source pixel
    std::vector<int> count;
    std::vector<int> offset; // where its weights start
    std::vector<float> weights;
};

Axis Taps(int sourceLength, int length)
{
    Axis axis;
    const double scale = static_cast<double>(sourceLength) / length;
    for (int i = 0; i < length; ++i) {
        axis.offset.push_back(static_cast<int>(axis.weights.size()));
        if (scale >= 1) {
            // Shrinking: the share of each source pixel inside the output pixel's footprint.
            const double from = i * scale, to = (i + 1) * scale;
            const int start = static_cast<int>(from);
            int count = 0;
            for (int s = start; s < sourceLength && s < to; ++s) {
                const double covered = std::min<double>(s + 1, to) - std::max<double>(s, from);
                axis.weights.push_back(static_cast<float>(std::max(covered, 0.0) / scale));
                ++count;
            }
            axis.first.push_back(start);
            axis.count.push_back(count);
        } else {
            // Growing: the two source pixels around the output pixel's centre.
            const double centre = std::clamp((i + 0.5) * scale - 0.5, 0.0, static_cast<double>(sourceLength - 1));
            const int left = static_cast<int>(centre);
            const float share = static_cast<float>(centre - left);
            const bool two = share > 0 && left + 1 < sourceLength;
            axis.weights.push_back(1 - share);
            if (two)
                axis.weights.push_back(share);
            axis.first.push_back(left);
            axis.count.push_back(two ? 2 : 1);
        }
    }
    return axis;
}

std::uint8_t Byte(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255 + 0.5f); }

}

std::vector<std::uint8_t> ScalePicture(const Texture& picture, PictureArea area, int width, int height, bool mirrored,
    bool upsideDown)
{
    const bool inside = area.x >= 0 && area.y >= 0 && area.width > 0 && area.height > 0 &&
        area.x + area.width <= picture.width && area.y + area.height <= picture.height &&
        picture.rgba.size() == static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4;
    if (!inside || width <= 0 || height <= 0)
        return {};
    const Axis columns = Taps(area.width, width);
    const Axis rows = Taps(area.height, height);
    const auto w = static_cast<std::size_t>(width);

    // Across first: every source row of the area becomes `width` premultiplied pixels.
    std::vector<float> across(w * static_cast<std::size_t>(area.height) * 4);
    for (int y = 0; y < area.height; ++y) {
        const std::uint8_t* row = &picture.rgba[(static_cast<std::size_t>(area.y + y) * static_cast<std::size_t>(picture.width) +
                                                   static_cast<std::size_t>(area.x)) * 4];
        float* out = &across[static_cast<std::size_t>(y) * w * 4];
        for (std::size_t x = 0; x < w; ++x, out += 4) {
            const std::uint8_t* p = row + static_cast<std::size_t>(columns.first[x]) * 4;
            const float* weight = &columns.weights[static_cast<std::size_t>(columns.offset[x])];
            float r = 0, g = 0, b = 0, a = 0;
            for (int t = 0; t < columns.count[x]; ++t, p += 4) {
                const float alpha = p[3] * weight[t];
                r += p[0] * alpha;
                g += p[1] * alpha;
                b += p[2] * alpha;
                a += alpha;
            }
            out[0] = r;
            out[1] = g;
            out[2] = b;
            out[3] = a;
        }
    }

    // Then down, back to straight alpha (the sums carry 255 × 255 for colours, 255 for alpha).
    std::vector<std::uint8_t> result(w * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        const auto yy = static_cast<std::size_t>(y);
        const int outY = upsideDown ? height - 1 - y : y;
        const float* weight = &rows.weights[static_cast<std::size_t>(rows.offset[yy])];
        for (std::size_t x = 0; x < w; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            const float* p = &across[(static_cast<std::size_t>(rows.first[yy]) * w + x) * 4];
            for (int t = 0; t < rows.count[yy]; ++t, p += w * 4) {
                r += p[0] * weight[t];
                g += p[1] * weight[t];
                b += p[2] * weight[t];
                a += p[3] * weight[t];
            }
            const std::size_t outX = mirrored ? w - 1 - x : x;
            std::uint8_t* q = &result[(static_cast<std::size_t>(outY) * w + outX) * 4];
            const float scale = a > 0 ? 1 / (a * 255) : 0;
            q[0] = Byte(r * scale);
            q[1] = Byte(g * scale);
            q[2] = Byte(b * scale);
            q[3] = Byte(a / 255);
        }
    }
    return result;
}

}
