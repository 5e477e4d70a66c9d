/*
 * Writes a pack of two small pictures with ArtPackWriter and reads it back through ArtPack, first
 * intact and then damaged in one place at a time. An intact pack must return each picture exactly;
 * a damaged one must return null and log one error that names the picture and the reason. FieldAt
 * and Put change single fields of the index in the raw bytes. Most damage is done to the second
 * entry, so the first shows whether the rest of the pack stays readable.
 */
#include "content/art/ArtPack.h"

#include "content/art/ArtPackFormat.h"
#include "content/paint/ArtPackWriter.h"
#include "platform/engine/system/Debug.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace content {
namespace {

using Format = ArtPackFormat;
using Bytes = std::vector<std::uint8_t>;

// A small picture whose every pixel differs, with metadata unlike the defaults.
std::shared_ptr<const engine::Sprite> Picture(const std::string& name, int width, int height, engine::Vector2 pivot,
    float border)
{
    // The bytes follow from the position and the length of the name, wrapping at 256, so the two
    // pictures differ in content and a mix-up of their data would show.
    auto texture = std::make_shared<engine::Texture>();
    texture->name = name;
    texture->width = width;
    texture->height = height;
    for (int i = 0; i < width * height * 4; ++i)
        texture->rgba.push_back(static_cast<std::uint8_t>(i * 7 + name.size()));
    // Copied into a new sprite so that the borders can be changed before it is handed out as
    // const.
    auto sprite = std::make_shared<engine::Sprite>(*engine::Sprite::FromTexture(texture, 64, pivot));
    sprite->borderLeft = border;
    sprite->borderTop = border / 2;
    return sprite;
}

// Built once and shared by the tests, which only read them. Their sizes matter below: the second
// is 4 x 6 pixels, or 96 bytes of RGBA.
const auto first = Picture("first", 5, 3, {0.25f, 0.75f}, 2);
const auto second = Picture("second", 4, 6, {0.5f, 0.1f}, 1);

// The order of adding fixes the index: first is entry 0, second is entry 1. Each call returns a
// fresh pack, so damage never carries over.
Bytes GoodPack()
{
    ArtPackWriter writer;
    writer.Add(*first);
    writer.Add(*second);
    return writer.Bytes();
}

// Where a field of the entry at that index lies.
std::size_t FieldAt(std::size_t entry, Format::Field field)
{
    // An entry is a name of nameSize bytes followed by 4-byte fields, and entries follow the
    // header without gaps. For entry 1 that is the header, one whole entry, the name, then 4 bytes
    // for each field before the wanted one.
    return Format::headerSize + entry * Format::entrySize + Format::nameSize + 4 * field;
}

void Put(Bytes& bytes, std::size_t at, std::uint32_t value) { Format::WriteU32(bytes.data() + at, value); }
// Stores the bits of the float unchanged, which is how a NaN can be put into a field.
void PutReal(Bytes& bytes, std::size_t at, float value) { Put(bytes, at, std::bit_cast<std::uint32_t>(value)); }

// Cuts the pack to `size` bytes, the header left as it was.
void Truncate(Bytes& bytes, std::size_t size) { bytes.resize(size); }

// Compares exactly, floats included, because a pack stores values and must not round them. The
// texture is asserted first, as the checks after it look inside.
void ExpectSame(const engine::Sprite& read, const engine::Sprite& painted)
{
    ASSERT_TRUE(read.texture);
    EXPECT_EQ(read.name, painted.name);
    EXPECT_EQ(read.texture->name, painted.texture->name);
    EXPECT_EQ(read.texture->width, painted.texture->width);
    EXPECT_EQ(read.texture->height, painted.texture->height);
    EXPECT_EQ(read.texture->rgba, painted.texture->rgba);
    EXPECT_EQ(read.width, painted.width);
    EXPECT_EQ(read.height, painted.height);
    EXPECT_EQ(read.pixelsPerUnit, painted.pixelsPerUnit);
    EXPECT_EQ(read.pivot.x, painted.pivot.x);
    EXPECT_EQ(read.pivot.y, painted.pivot.y);
    EXPECT_EQ(read.borderLeft, painted.borderLeft);
    EXPECT_EQ(read.borderBottom, painted.borderBottom);
    EXPECT_EQ(read.borderRight, painted.borderRight);
    EXPECT_EQ(read.borderTop, painted.borderTop);
}

TEST(ArtPackTest, AGoodPackGivesBackEveryPictureAsWritten)
{
    const Bytes bytes = GoodPack();
    const ArtPack pack(bytes);
    // Started before the pictures are loaded, so an error logged by either load is counted.
    engine::LogCapture log;
    EXPECT_EQ(pack.Names(), (std::vector<std::string>{"first", "second"}));
    for (const auto& painted : {first, second}) {
        SCOPED_TRACE(painted->name);
        const auto read = pack.Load(painted->name);
        ASSERT_TRUE(read);
        ExpectSame(*read, *painted);
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST(ArtPackTest, ADamagedPackOrEntryGivesNothingAndOneErrorNamingThePicture)
{
    const std::size_t goodSize = GoodPack().size();
    // Read from the intact index, so that one case can flip a bit in the second picture's data
    // without touching the index.
    const std::size_t secondData = Format::ReadU32(GoodPack().data() + FieldAt(1, Format::dataOffset));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::string what;
        std::function<void(Bytes&)> damage;
        std::string why;
        bool firstStillReads; // the damage is the second picture's own
    };
    // Each text must match the logged reason exactly. Width 5 needs 5 * 6 * 4 = 120 bytes where 96
    // are stored, and height 5 needs only 80. A right border of 4 plus the left one of 1 exceeds
    // the width of 4. The values near the 32-bit limit catch sums that wrap: an offset plus
    // 0xFFFFFFF0 would come out 16 below the offset and seem to lie inside the pack.
    const std::vector<Case> cases{
        {"empty", [](Bytes& b) { Truncate(b, 0); }, "the pack has no valid header", false},
        {"cut in the header", [](Bytes& b) { Truncate(b, 10); }, "the pack has no valid header", false},
        {"cut in the index", [](Bytes& b) { Truncate(b, Format::headerSize + 20); },
            "the pack is 36 bytes, its header says " + std::to_string(goodSize), false},
        {"cut in the last picture's data", [goodSize](Bytes& b) { Truncate(b, goodSize - 1); },
            "the pack is " + std::to_string(goodSize - 1) + " bytes, its header says " + std::to_string(goodSize), false},
        {"another file", [](Bytes& b) { b[0] = 'P'; }, "the pack has no valid header", false},
        {"an index longer than the pack", [](Bytes& b) { Put(b, 8, 1000); }, "the pack's index runs past its end", false},
        {"an index count that wraps", [](Bytes& b) { Put(b, 8, 0xFFFFFFFF); }, "the pack's index runs past its end", false},
        {"a name that runs on",
            [](Bytes& b) { std::fill_n(b.begin() + Format::headerSize + Format::entrySize, Format::nameSize, 'x'); },
            "the pack has no such picture", true},
        {"no width", [](Bytes& b) { Put(b, FieldAt(1, Format::width), 0); }, "its size 0x6 is out of range", true},
        {"a huge size", [](Bytes& b) { Put(b, FieldAt(1, Format::height), 0x7FFFFFFF); },
            "its size 4x2147483647 is out of range", true},
        {"a size the data does not fill", [](Bytes& b) { Put(b, FieldAt(1, Format::width), 5); },
            "its data does not decode to its size", true},
        {"a size the data overfills", [](Bytes& b) { Put(b, FieldAt(1, Format::height), 5); },
            "its data does not decode to its size", true},
        {"no pixels per unit", [](Bytes& b) { PutReal(b, FieldAt(1, Format::pixelsPerUnit), 0); },
            "its pixels per unit, pivot or borders are out of range", true},
        {"a pivot not a number", [nan](Bytes& b) { PutReal(b, FieldAt(1, Format::pivotY), nan); },
            "its pixels per unit, pivot or borders are out of range", true},
        {"a negative border", [](Bytes& b) { PutReal(b, FieldAt(1, Format::borderRight), -1); },
            "its pixels per unit, pivot or borders are out of range", true},
        {"borders wider than the picture", [](Bytes& b) { PutReal(b, FieldAt(1, Format::borderRight), 4); },
            "its pixels per unit, pivot or borders are out of range", true},
        {"data inside the index", [](Bytes& b) { Put(b, FieldAt(1, Format::dataOffset), 8); },
            "its data lies outside the pack", true},
        {"data past the end",
            [goodSize](Bytes& b) { Put(b, FieldAt(1, Format::dataOffset), static_cast<std::uint32_t>(goodSize + 1)); },
            "its data lies outside the pack", true},
        {"a data size that wraps", [](Bytes& b) { Put(b, FieldAt(1, Format::dataSize), 0xFFFFFFF0); },
            "its data lies outside the pack", true},
        {"a damaged data byte", [secondData](Bytes& b) { b[secondData + 3] ^= 0x40; }, "its data is damaged", true},
        {"a damaged checksum", [](Bytes& b) { b[FieldAt(1, Format::dataChecksum)] ^= 1; }, "its data is damaged", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes damaged = GoodPack();
        c.damage(damaged);
        // Exactly as long as it is, so that a read past its end trips the sanitizer.
        const auto held = std::make_unique<std::uint8_t[]>(std::max<std::size_t>(damaged.size(), 1));
        // The buffer holds at least one byte, so the empty case has a valid pointer, while the
        // span below keeps the true length of 0.
        std::copy(damaged.begin(), damaged.end(), held.get());
        const ArtPack pack(std::span<const std::uint8_t>(held.get(), damaged.size()));
        // Begins after the pack is built, so the single line expected below comes from Load.
        engine::LogCapture log;
        EXPECT_EQ(pack.Load("second"), nullptr);
        // Fatal, because the checks after it read the first line.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].type, engine::LogType::Error);
        EXPECT_EQ(log.lines()[0].text, "The picture \"second\" cannot be read from the art pack: " + c.why);
        // Loaded after the log was checked, because with the whole pack damaged this call may add
        // an error of its own.
        const auto other = pack.Load("first");
        EXPECT_EQ(other != nullptr, c.firstStillReads);
        if (other)
            ExpectSame(*other, *first);
    }
}

TEST(ArtPackTest, ANameNotInThePackIsAnErrorNamingIt)
{
    const Bytes bytes = GoodPack();
    engine::LogCapture log;
    EXPECT_EQ(ArtPack(bytes).Load("third"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
        "The picture \"third\" cannot be read from the art pack: the pack has no such picture"));
    // A pack of no bytes has no names to list, and asking for them must still work.
    EXPECT_EQ(ArtPack(std::span<const std::uint8_t>()).Names(), std::vector<std::string>{});

    // A name that fills its whole field, its end lost, is never read past the field.
    Bytes runsOn = GoodPack();
    // Overwrites the name of entry 0, leaving no terminator in its field.
    std::fill_n(runsOn.begin() + Format::headerSize, Format::nameSize, 'x');
    // Drops the message about "third", so that the check below can be met only by the new one.
    log.Clear();
    // The name asked for is exactly as long as the field, so it matches what is stored there and
    // the error is the missing end. In the damage table a similar entry is asked for as "second"
    // and is simply not found.
    EXPECT_EQ(ArtPack(runsOn).Load(std::string(Format::nameSize, 'x')), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
        "The picture \"" + std::string(Format::nameSize, 'x') +
            "\" cannot be read from the art pack: its name is not ended"));
}

}
}
