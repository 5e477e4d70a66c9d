#include "platform/backend/sdl/PictureScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Weights are whole numbers that add up to this for each output pixel.
constexpr std::uint32_t weightOne = 1u << 14;

// For each output pixel along one axis, the run of source pixels it draws on, with
// their weights: weights[offset .. offset + count) of the axis' weight list.
struct Axis {
    std::vector<int> first;  // first source pixel
    std::vector<int> count;
    std::vector<int> offset; // where its weights start
    std::vector<std::uint32_t> weights;
};

// Adds one output pixel's weights, rounded so that they still add up to one.
void AddWeights(Axis& axis, const std::vector<double>& shares)
{
    std::uint32_t sum = 0;
    std::size_t largest = axis.weights.size();
    for (const double share : shares) {
        const auto weight = static_cast<std::uint32_t>(std::lround(share * weightOne));
        if (largest == axis.weights.size() || weight > axis.weights[largest])
            largest = axis.weights.size();
        axis.weights.push_back(weight);
        sum += weight;
    }
    if (!shares.empty())
        axis.weights[largest] += weightOne - sum;
}

Axis Taps(int sourceLength, int length)
{
    Axis axis;
    const double scale = static_cast<double>(sourceLength) / length;
    std::vector<double> shares;
    for (int i = 0; i < length; ++i) {
        axis.offset.push_back(static_cast<int>(axis.weights.size()));
        shares.clear();
        if (scale >= 1) {
            // Shrinking: the share of each source pixel inside the output pixel's footprint.
            const double from = i * scale, to = (i + 1) * scale;
            const int start = static_cast<int>(from);
            for (int s = start; s < sourceLength && s < to; ++s) {
                const double covered = std::min<double>(s + 1, to) - std::max<double>(s, from);
                shares.push_back(std::max(covered, 0.0) / scale);
            }
            axis.first.push_back(start);
        } else {
            // Growing: the two source pixels around the output pixel's centre.
            const double centre = std::clamp((i + 0.5) * scale - 0.5, 0.0, static_cast<double>(sourceLength - 1));
            const int left = static_cast<int>(centre);
            const double share = centre - left;
            shares.push_back(1 - share);
            if (share > 0 && left + 1 < sourceLength)
                shares.push_back(share);
            axis.first.push_back(left);
        }
        axis.count.push_back(static_cast<int>(shares.size()));
        AddWeights(axis, shares);
    }
    return axis;
}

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

    // Across first: a source row of the area becomes `width` premultiplied pixels in
    // whole numbers, the four channels side by side: colour × alpha (up to 255 × 255)
    // and alpha × 256. Only the few rows the output row being made needs are kept.
    // Four channels in one value (a GCC and Clang vector), so each weighting is one
    // multiply-add for the whole pixel.
    using Channels = std::uint32_t __attribute__((vector_size(16)));
    constexpr std::uint32_t half = weightOne / 2; // rounds the weighted sums
    const auto kept = static_cast<std::size_t>(*std::max_element(rows.count.begin(), rows.count.end()));
    std::vector<Channels> across(kept * w);
    std::vector<int> keptRow(kept, -1);
    std::vector<Channels> premultiplied(static_cast<std::size_t>(area.width));
    const auto acrossRow = [&](int y) -> const Channels* {
        const std::size_t slot = static_cast<std::size_t>(y) % kept;
        Channels* out = &across[slot * w];
        if (keptRow[slot] == y)
            return out;
        keptRow[slot] = y;
        const std::uint8_t* row = &picture.rgba[(static_cast<std::size_t>(area.y + y) * static_cast<std::size_t>(picture.width) +
                                                   static_cast<std::size_t>(area.x)) * 4];
        for (std::size_t x = 0; x < static_cast<std::size_t>(area.width); ++x) {
            const std::uint32_t alpha = row[x * 4 + 3];
            premultiplied[x] = Channels{row[x * 4], row[x * 4 + 1], row[x * 4 + 2], 256} * alpha;
        }
        const Channels* source = premultiplied.data();
        const int* first = columns.first.data();
        const int* count = columns.count.data();
        const int* offset = columns.offset.data();
        const std::uint32_t* weights = columns.weights.data();
        for (std::size_t x = 0; x < w; ++x) {
            const Channels* p = source + first[x];
            const std::uint32_t* weight = weights + offset[x];
            Channels sum{};
            for (int t = 0; t < count[x]; ++t)
                sum += p[t] * weight[t];
            out[x] = (sum + half) >> 14;
        }
        return out;
    };

    // Then down, back to straight alpha.
    std::vector<std::uint8_t> result(w * static_cast<std::size_t>(height) * 4);
    std::vector<Channels> sums(w);
    for (int y = 0; y < height; ++y) {
        const auto yy = static_cast<std::size_t>(y);
        const int outY = upsideDown ? height - 1 - y : y;
        const std::uint32_t* weight = &rows.weights[static_cast<std::size_t>(rows.offset[yy])];
        Channels* sum = sums.data();
        std::fill(sum, sum + w, Channels{});
        for (int t = 0; t < rows.count[yy]; ++t) {
            const Channels* source = acrossRow(rows.first[yy] + t);
            const std::uint32_t factor = weight[t];
            for (std::size_t x = 0; x < w; ++x)
                sum[x] += source[x] * factor;
        }
        std::uint8_t* line = &result[static_cast<std::size_t>(outY) * w * 4];
        for (std::size_t x = 0; x < w; ++x) {
            const Channels pixel = (sum[x] + half) >> 14;
            const std::uint32_t a = pixel[3]; // alpha × 256
            std::uint8_t* q = line + (mirrored ? w - 1 - x : x) * 4;
            const float unmultiply = a > 0 ? 256.0f / static_cast<float>(a) : 0;
            q[0] = static_cast<std::uint8_t>(std::min(static_cast<float>(pixel[0]) * unmultiply + 0.5f, 255.0f));
            q[1] = static_cast<std::uint8_t>(std::min(static_cast<float>(pixel[1]) * unmultiply + 0.5f, 255.0f));
            q[2] = static_cast<std::uint8_t>(std::min(static_cast<float>(pixel[2]) * unmultiply + 0.5f, 255.0f));
            q[3] = static_cast<std::uint8_t>(std::min<std::uint32_t>((a + 128) >> 8, 255));
        }
    }
    return result;
}

}
