// A cut list's records in one process, without the pipes: the record scan alone (each record's
// bytes passed and one column kept) and the whole of --csv=2 (the column's answer appended to
// each record). Five columns, about a third of the records with quoted fields, a doubled quote
// in most of those, as bench/floor_inputs.py writes them for bench/convert_floor.sh; the input
// fed in pieces of 64 KiB, as ondrel-convert reads it. Each reports records a second.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <string_view>

#include "ondrel/core/convert.h"
#include "ondrel/core/csv.h"

namespace {

constexpr int kRecords = 20000;
constexpr std::size_t kPiece = 65536;

std::string CutList() {
  static const char* const kParts[] = {"rail", "stile", "\"top, front\"", "\"back \"\"A\"\"\"",
                                       "leg"};
  static const char* const kWoods[] = {"oak", "maple", "birch ply"};
  std::mt19937 rng(28);
  std::string text;
  for (int i = 0; i < kRecords; ++i) {
    text += kParts[rng() % 5];
    text += ',';
    switch (rng() % 4) {
      case 0:
        text += std::to_string(rng() % 100) + " " + std::to_string(2 * (rng() % 16) + 1) + "/32";
        break;
      case 1:
        text += '"';  // appended piece by piece: "literal" + string&& trips GCC 12's -Wrestrict
        text += std::to_string(rng() % 10);
        text += "' ";
        text += std::to_string(rng() % 12);
        text += "\"\"\"";
        break;
      case 2:
        text += std::to_string(rng() % 100) + "." + std::to_string(rng() % 1000000);
        break;
      default:
        text += std::to_string(1 + rng() % 999) + " mm";
    }
    text += ',';
    text += std::to_string(1 + rng() % 8);
    text += ',';
    text += kWoods[rng() % 3];
    text += ",#";
    text += std::to_string(i);
    text += '\n';
  }
  return text;
}

void BM_CsvRecordScan(benchmark::State& state) {
  const std::string text = CutList();
  std::string pass;
  for (auto _ : state) {
    ondrel::core::CsvColumnReader reader(2, 65536);
    for (std::size_t at = 0; at < text.size(); at += kPiece) {
      std::string_view piece = std::string_view(text).substr(at, kPiece);
      while (!piece.empty()) {
        piece.remove_prefix(reader.Feed(piece, pass));
        if (!reader.RecordEnded()) continue;
        benchmark::DoNotOptimize(reader.Value().size());
        reader.Next();
        pass.clear();
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_CsvSecondColumnAnswered(benchmark::State& state) {
  const std::string text = CutList();
  std::string out;
  for (auto _ : state) {
    ondrel::core::CsvConverter converter({}, 2, false, nullptr);
    for (std::size_t at = 0; at < text.size(); at += kPiece) {
      converter.Feed(std::string_view(text).substr(at, kPiece), out);
      out.clear();
    }
    converter.Finish(out);
    benchmark::DoNotOptimize(out.data());
    out.clear();
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}

BENCHMARK(BM_CsvRecordScan);
BENCHMARK(BM_CsvSecondColumnAnswered);

}  // namespace
