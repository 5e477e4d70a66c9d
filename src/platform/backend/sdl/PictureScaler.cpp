#include "platform/backend/sdl/PictureScaler.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace engine {

namespace {

// Four floats in a GCC and Clang vector, worked on with the instructions every x86-64
// (SSE2) and ARM64 (NEON) processor has: one pixel's four channels, so that weighing
// a pixel is one multiply and one add; or one channel of four pixels side by side.
using Pixel = float __attribute__((vector_size(16)));
using Lanes = std::uint32_t __attribute__((vector_size(16)));
using Ints = std::int32_t __attribute__((vector_size(16)));

static_assert(std::endian::native == std::endian::little, "pixels are read as 32-bit words, red in the low byte");

// For each output pixel along one axis, the `taps` source pixels from first[i] that it
// draws on, with weights[i * taps + t] (in all four lanes). Every output pixel takes
// the same number of taps, those it does not need weighted zero, so the loops over
// them do not branch.
struct Axis {
    int taps = 1;
    std::vector<int> first;
    std::vector<Pixel> weights;
};

// Places one output pixel's run of source pixels from `start` among the axis' taps:
// near the far edge the run is moved back so that all taps stay inside the source.
Pixel* TapsOf(Axis& axis, std::int64_t i, int start, int sourceLength)
{
    const int first = std::min(start, sourceLength - axis.taps);
    axis.first[static_cast<std::size_t>(i)] = first;
    return &axis.weights[static_cast<std::size_t>(i) * static_cast<std::size_t>(axis.taps) +
        static_cast<std::size_t>(start - first)];
}

Pixel Splat(double weight)
{
    const auto w = static_cast<float>(weight);
    return Pixel{w, w, w, w};
}

Axis Taps(int sourceLength, int length)
{
    const auto source = static_cast<std::int64_t>(sourceLength);
    const auto n = static_cast<std::int64_t>(length);
    Axis axis;
    axis.first.resize(static_cast<std::size_t>(length));
    if (source >= n) {
        // Shrinking: output pixel i covers [i, i + 1) × source / n, and each source pixel
        // weighs the part of that it covers. Worked in whole numbers: positions × n.
        // The source pixels it touches, [start, end), are walked to without dividing.
        std::vector<int> start(static_cast<std::size_t>(n)), end(static_cast<std::size_t>(n));
        std::int64_t whole = 0, part = 0; // i × source = whole × n + part
        for (std::size_t i = 0; i < start.size(); ++i) {
            start[i] = static_cast<int>(whole);
            whole += source / n;
            part += source % n;
            if (part >= n) {
                part -= n;
                ++whole;
            }
            end[i] = static_cast<int>(whole) + (part > 0 ? 1 : 0);
            axis.taps = std::max(axis.taps, end[i] - start[i]);
        }
        axis.weights.assign(static_cast<std::size_t>(n * axis.taps), Pixel{});
        const double perSource = 1.0 / static_cast<double>(source);
        for (std::int64_t i = 0; i < n; ++i) {
            const auto ii = static_cast<std::size_t>(i);
            Pixel* weight = TapsOf(axis, i, start[ii], sourceLength);
            for (std::int64_t s = start[ii]; s < end[ii]; ++s) {
                const std::int64_t covered = std::min((s + 1) * n, (i + 1) * source) - std::max(s * n, i * source);
                *weight++ = Splat(static_cast<double>(covered) * perSource);
            }
        }
    } else {
        // Growing: the two source pixels either side of the output pixel's centre,
        // (i + ½) × source / n − ½, kept inside the source. Positions × 2n.
        axis.taps = sourceLength > 1 ? 2 : 1;
        axis.weights.assign(static_cast<std::size_t>(n * axis.taps), Pixel{});
        const std::int64_t unit = 2 * n;
        for (std::int64_t i = 0; i < n; ++i) {
            const std::int64_t centre = std::clamp((2 * i + 1) * source - n, std::int64_t{0}, unit * (source - 1));
            const double share = static_cast<double>(centre % unit) / static_cast<double>(unit);
            Pixel* weight = TapsOf(axis, i, static_cast<int>(centre / unit), sourceLength);
            weight[0] = Splat(1 - share);
            if (share > 0)
                weight[1] = Splat(share);
        }
    }
    return axis;
}

// Swaps rows for columns in four vectors: four pixels' channels become four channels'
// pixels, and back.
void Transpose(Pixel& a, Pixel& b, Pixel& c, Pixel& d)
{
    const Pixel abLow = __builtin_shufflevector(a, b, 0, 4, 1, 5);
    const Pixel abHigh = __builtin_shufflevector(a, b, 2, 6, 3, 7);
    const Pixel cdLow = __builtin_shufflevector(c, d, 0, 4, 1, 5);
    const Pixel cdHigh = __builtin_shufflevector(c, d, 2, 6, 3, 7);
    a = __builtin_shufflevector(abLow, cdLow, 0, 1, 4, 5);
    b = __builtin_shufflevector(abLow, cdLow, 2, 3, 6, 7);
    c = __builtin_shufflevector(abHigh, cdHigh, 0, 1, 4, 5);
    d = __builtin_shufflevector(abHigh, cdHigh, 2, 3, 6, 7);
}

Pixel Channel(Lanes lanes, int shift)
{
    return __builtin_convertvector(reinterpret_cast<Ints>((lanes >> shift) & 0xffu), Pixel);
}

// Four pixels of a picture row premultiplied: colour × alpha, and alpha, all 0 to 255.
void PremultiplyFour(const std::uint8_t* bytes, Pixel* out)
{
    Lanes lanes;
    std::memcpy(&lanes, bytes, sizeof lanes);
    const Pixel alpha = Channel(lanes, 24);
    out[0] = Channel(lanes, 0) * alpha;
    out[1] = Channel(lanes, 8) * alpha;
    out[2] = Channel(lanes, 16) * alpha;
    out[3] = alpha;
    Transpose(out[0], out[1], out[2], out[3]); // from four channels to four pixels
}

// A row of the picture premultiplied, four pixels at a time: `out` holds `count`
// rounded up to four.
void Premultiply(const std::uint8_t* row, std::size_t count, Pixel* out)
{
    std::size_t x = 0;
    for (; x + 4 <= count; x += 4)
        PremultiplyFour(row + x * 4, out + x);
    if (x < count) {
        std::uint8_t rest[16] = {};
        std::memcpy(rest, row + x * 4, (count - x) * 4);
        PremultiplyFour(rest, out + x);
    }
}

// Weighs a premultiplied source row into `count` output pixels across. Taps is the
// axis' number of taps when it is small enough to unroll, else 0.
template <int Taps>
void Across(const Pixel* source, const Axis& columns, std::size_t count, Pixel* out)
{
    const int taps = Taps > 0 ? Taps : columns.taps;
    const int* first = columns.first.data();
    const Pixel* weight = columns.weights.data();
    for (std::size_t x = 0; x < count; ++x, weight += taps) {
        const Pixel* p = source + first[x];
        Pixel sum = p[0] * weight[0];
        for (int t = 1; t < taps; ++t)
            sum += p[t] * weight[t];
        out[x] = sum;
    }
}

Pixel Least(Pixel a, Pixel b)
{
#if defined(__SSE__)
    return __builtin_ia32_minps(a, b); // one instruction, where `a < b ? a : b` makes four
#else
    return a < b ? a : b;
#endif
}

// A channel of four pixels rounded to whole numbers 0 to 255.
Lanes Rounded(Pixel channel)
{
    // Sums of many rounded weights may pass 255 by a hair.
    return reinterpret_cast<Lanes>(__builtin_convertvector(Least(channel, Pixel{255, 255, 255, 255}) + 0.5f, Ints));
}

// Four output pixels' premultiplied sums written as straight RGBA bytes.
void StraightFour(Pixel first, Pixel second, Pixel third, Pixel fourth, std::uint8_t* bytes)
{
    Transpose(first, second, third, fourth);
    const Pixel &red = first, &green = second, &blue = third, &alpha = fourth;
    const Lanes opacity = Rounded(alpha);
    // A pixel whose alpha rounds to nothing is clear black, whatever faint colour it had.
    const Pixel unmultiply = reinterpret_cast<Pixel>(reinterpret_cast<Lanes>(1.0f / alpha) & (opacity > 0u));
    const Lanes lanes = Rounded(red * unmultiply) | Rounded(green * unmultiply) << 8 | Rounded(blue * unmultiply) << 16 |
        opacity << 24;
    std::memcpy(bytes, &lanes, sizeof lanes);
}

// Weighs the rows an output row draws on into it, back to straight alpha, mirrored
// if asked, four pixels at a time: each of `rows` holds `count` rounded up to four.
// Taps as for Across, counted in `taps` when 0.
template <int Taps>
void Down(const Pixel* const* rows, const Pixel* weights, int taps, std::size_t count, std::uint8_t* line, bool mirrored)
{
    if constexpr (Taps > 0)
        taps = Taps;
    const auto sum = [&](std::size_t x) {
        Pixel total = rows[0][x] * weights[0];
        for (int t = 1; t < taps; ++t)
            total += rows[t][x] * weights[t];
        return total;
    };
    // Mirrored, output pixel x goes to count - 1 - x, and each four come last to first.
    std::size_t x = 0;
    for (; x + 4 <= count; x += 4) {
        if (mirrored)
            StraightFour(sum(x + 3), sum(x + 2), sum(x + 1), sum(x), line + (count - x - 4) * 4);
        else
            StraightFour(sum(x), sum(x + 1), sum(x + 2), sum(x + 3), line + x * 4);
    }
    if (x < count) {
        const std::size_t rest = count - x;
        std::uint8_t four[16];
        if (mirrored) {
            StraightFour(sum(x + 3), sum(x + 2), sum(x + 1), sum(x), four);
            std::memcpy(line, four + (4 - rest) * 4, rest * 4);
        } else {
            StraightFour(sum(x), sum(x + 1), sum(x + 2), sum(x + 3), four);
            std::memcpy(line + x * 4, four, rest * 4);
        }
    }
}

}

bool ScalableArea(const Texture& picture, PictureArea area, int width, int height)
{
    // Compared without adding, so that no sum can overflow.
    return picture.width > 0 && picture.height > 0 && area.x >= 0 && area.y >= 0 && area.width > 0 && area.height > 0 &&
        area.width <= picture.width - area.x && area.height <= picture.height - area.y && width > 0 && height > 0 &&
        picture.rgba.size() == static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4;
}

bool ScalePictureInto(const Texture& picture, PictureArea area, int width, int height, bool mirrored, bool upsideDown,
    std::uint8_t* pixels, std::size_t pitch)
{
    if (!ScalableArea(picture, area, width, height))
        return false;
    const Axis columns = Taps(area.width, width);
    const Axis rows = Taps(area.height, height);
    const auto w = static_cast<std::size_t>(width);
    const auto kept = static_cast<std::size_t>(rows.taps);
    const auto roundUp = [](std::size_t count) { return (count + 3) / 4 * 4; };

    // Across first, into a ring of the few rows the output row being made needs. Rows
    // are padded to whole fours, the padding left clear.
    const std::size_t stride = roundUp(w);
    std::vector<Pixel> across(kept * stride);
    std::vector<int> keptRow(kept, -1);
    std::vector<Pixel> premultiplied(roundUp(static_cast<std::size_t>(area.width)));
    const auto acrossRow = [&](int y) -> const Pixel* {
        const std::size_t slot = static_cast<std::size_t>(y) % kept;
        Pixel* out = &across[slot * stride];
        if (keptRow[slot] == y)
            return out;
        keptRow[slot] = y;
        const std::uint8_t* row =
            &picture.rgba[(static_cast<std::size_t>(area.y + y) * static_cast<std::size_t>(picture.width) +
                              static_cast<std::size_t>(area.x)) *
                4];
        Premultiply(row, static_cast<std::size_t>(area.width), premultiplied.data());
        switch (columns.taps) {
        case 1: Across<1>(premultiplied.data(), columns, w, out); break;
        case 2: Across<2>(premultiplied.data(), columns, w, out); break;
        case 3: Across<3>(premultiplied.data(), columns, w, out); break;
        case 4: Across<4>(premultiplied.data(), columns, w, out); break;
        default: Across<0>(premultiplied.data(), columns, w, out); break;
        }
        return out;
    };

    // Then down, leaving out the rows weighted zero.
    std::vector<const Pixel*> sources(kept);
    for (int y = 0; y < height; ++y) {
        const auto yy = static_cast<std::size_t>(y);
        const Pixel* weights = &rows.weights[yy * kept];
        int from = 0, to = rows.taps;
        while (to - from > 1 && weights[from][0] == 0)
            ++from;
        while (to - from > 1 && weights[to - 1][0] == 0)
            --to;
        for (int t = from; t < to; ++t)
            sources[static_cast<std::size_t>(t - from)] = acrossRow(rows.first[yy] + t);
        std::uint8_t* line = pixels + static_cast<std::size_t>(upsideDown ? height - 1 - y : y) * pitch;
        const int taps = to - from;
        switch (taps) {
        case 1: Down<1>(sources.data(), weights + from, taps, w, line, mirrored); break;
        case 2: Down<2>(sources.data(), weights + from, taps, w, line, mirrored); break;
        case 3: Down<3>(sources.data(), weights + from, taps, w, line, mirrored); break;
        case 4: Down<4>(sources.data(), weights + from, taps, w, line, mirrored); break;
        default: Down<0>(sources.data(), weights + from, taps, w, line, mirrored); break;
        }
    }
    return true;
}

std::vector<std::uint8_t> ScalePicture(const Texture& picture, PictureArea area, int width, int height, bool mirrored,
    bool upsideDown)
{
    if (!ScalableArea(picture, area, width, height))
        return {};
    std::vector<std::uint8_t> result(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    ScalePictureInto(picture, area, width, height, mirrored, upsideDown, result.data(),
        static_cast<std::size_t>(width) * 4);
    return result;
}

}
