// Throughput of DecryptBytes, the routine that deciphers binary package items (pictures,
// sounds, videos) as they are loaded. Each iteration is one whole item: key derivation,
// CBC decryption and the copy into the output buffer.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "package/ContentCrypto.h"

namespace {

constexpr char kPassphrase[] = "Secret123";

void BM_DecryptBytes(benchmark::State& state) {
  const auto itemSize = static_cast<std::size_t>(state.range(0));
  const bool enhanced = state.range(1) != 0;

  std::vector<std::uint8_t> content(itemSize - velmorax::kLeadInLength - 8);
  for (std::size_t i = 0; i < content.size(); ++i) {
    content[i] = static_cast<std::uint8_t>(i * 131 + 7);
  }
  const std::vector<std::uint8_t> stored = velmorax::EncryptBytes(content, kPassphrase, enhanced);
  if (stored.size() != itemSize) {
    state.SkipWithError("unexpected stored size");
    return;
  }

  std::vector<std::uint8_t> out;
  for (auto _ : state) {
    const velmorax::HRESULT hr =
        velmorax::DecryptBytes(stored, kPassphrase, enhanced, velmorax::kLeadInLength, false, out);
    benchmark::DoNotOptimize(hr);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(itemSize));
  state.SetLabel(enhanced ? "enhanced" : "base");
}

BENCHMARK(BM_DecryptBytes)
    ->ArgNames({"bytes", "enhanced"})
    ->Args({4096, 0})
    ->Args({4096, 1})
    ->Args({1 << 20, 0})
    ->Args({1 << 20, 1});

}  // namespace

BENCHMARK_MAIN();
