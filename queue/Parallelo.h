#pragma once
// How many RAW files are converted at once and how much memory the files in
// flight may claim: a count limit, a memory budget and a per-file estimate,
// shared by the queue's run and the command-line batch. Nothing is cached:
// every call reads the system afresh.
#include <cstdint>
#include <string>

namespace zafolvi {

namespace platform {
class Defaults;
}

namespace Parallelo {

inline constexpr const char* key = "conversioniParallele";

int coreDiPrestazione();
// 8 from 16 cores up, 1 below 2, otherwise half the cores.
int automatico();
int automatico(int core);
// The stored count when above 0, else the automatic one.
int massimo();
int massimo(const platform::Defaults& store);
// Half the physical memory, less the working memory of the networks, which
// are built once per process and held for its life (loading them if need be).
std::uint64_t memoriaDisponibile();
std::uint64_t memoriaDisponibile(std::uint64_t fisica, std::uint64_t reti);
// The working memory of the networks that are present.
std::uint64_t memoriaReti();
// Peak memory of converting one file: 64 bytes a pixel (a 60-megapixel
// image when the size cannot be read) times max(scale², 0.4).
std::uint64_t memoriaStimata(const std::string& file, double scala);
std::uint64_t memoriaStimata(std::int64_t larghezza, std::int64_t altezza, double scala);

}  // namespace Parallelo
}  // namespace zafolvi
