// The save after every settled turn, as the frame thread pays for it: the record
// serialised and handed to the save writer; against the whole write to disk (with
// its flush), which the writer's thread takes off the frame.

#include "platform/io/AtomicFile.h"
#include "platform/io/BackgroundWriter.h"
#include "score/record/PlayerData.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

PlayerData FullBoard()
{
    PlayerData data;
    data.hightScore = 123456;
    data.currScore = 7890;
    data.dataCell = serialization::Int32Grid(8, 6);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 6; ++c)
            (*data.dataCell)(r, c) = 1 << ((r * 6 + c) % 11);
    return data;
}

std::filesystem::path SaveFolder()
{
    const auto dir = std::filesystem::temp_directory_path() / ("ombrel-save-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// The frame thread's share: serialise, post. The writer's disk is a no-op here, so
// what is timed is the hand-over, not the disk.
void BM_SettledTurnSaveOnTheFrameThread(benchmark::State& state)
{
    const PlayerData data = FullBoard();
    io::BackgroundWriter writer([](const std::string&, std::span<const std::byte>) { return io::Result<void>(); });
    for (auto _ : state)
        writer.Post("playerInfor.dat", WritePlayerData(data));
    writer.Flush();
}
BENCHMARK(BM_SettledTurnSaveOnTheFrameThread);

// What a save on the frame thread would cost: serialise and write the file whole.
void BM_SaveWrittenOnTheFrameThread(benchmark::State& state)
{
    const PlayerData data = FullBoard();
    const auto dir = SaveFolder();
    const std::string path = (dir / "playerInfor.dat").string();
    for (auto _ : state) {
        const io::Result<void> written = io::AtomicFile::Write(path, WritePlayerData(data));
        if (!written) {
            state.SkipWithError(written.ErrorText().c_str());
            break;
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveWrittenOnTheFrameThread)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
