// The informal reader measured: accuracy on the romanisation lexicon's dev split (top-1 and
// top-5, for words the word list has and words it lacks), the model file's load time, and
// the words read per second, distinct and from the cache. With --tune it also searches the
// ranking weights over the same readings and prints the best it finds (dev split only).
//
// Usage: atrel_informal_bench [--tune] [--errors] [--beams FREE LIST] [MODEL DEV.tsv]
// (--beams: the beam widths of the dev figures, to weigh speed against accuracy)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "romanise/informal.h"
#include "romanise/informal_ranking.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace d = romanise::detail;

struct Row {
    std::string tamil;
    std::string latin;
    std::vector<d::Unit> units;
};

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

std::vector<Row> ReadDev(const std::string& path) {
    std::vector<Row> rows;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        Row r;
        if (!std::getline(fields, r.tamil, '\t') || !std::getline(fields, r.latin, '\t')) continue;
        auto units = d::ToUnits(r.tamil);
        if (!units) continue;
        r.units = *units;
        rows.push_back(std::move(r));
    }
    return rows;
}

struct Tally {
    size_t rows = 0, top1 = 0, top5 = 0;
    void Add(size_t rank) {
        ++rows;
        top1 += rank == 0;
        top5 += rank < 5;
    }
    void Print(const char* what) const {
        std::printf("  %-22s %5zu words  top-1 %5.1f%%  top-5 %5.1f%%\n", what, rows,
                    rows ? 100.0 * static_cast<double>(top1) / static_cast<double>(rows) : 0.0,
                    rows ? 100.0 * static_cast<double>(top5) / static_cast<double>(rows) : 0.0);
    }
};

// The rank of the right reading among `ranked` (ranked.size() when missing).
size_t RankOf(const std::vector<d::RankedReading>& ranked, const std::vector<d::Unit>& want) {
    for (size_t i = 0; i < ranked.size(); ++i) {
        if (ranked[i].units == want) return i;
    }
    return ranked.size();
}

void Tune(const d::InformalModel& model, const std::vector<Row>& rows,
          std::vector<std::vector<d::RankedReading>> all) {
    d::RankingWeights best = d::DefaultRanking().weights;
    const auto top1 = [&](const d::RankingWeights& w) {
        size_t right = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            const auto& ranked = all[i];
            float top = -1e30F;
            const d::RankedReading* pick = nullptr;
            for (const auto& r : ranked) {
                const float s = d::ScoreOf(r, w);
                if (s > top) top = s, pick = &r;
            }
            right += pick != nullptr && pick->units == rows[i].units;
        }
        return right;
    };
    (void)model;
    size_t best_right = top1(best);
    std::printf("the model alone: top-1 %.1f%%\n",
                100.0 * static_cast<double>(top1(d::RankingWeights{})) / static_cast<double>(rows.size()));
    // Coordinate search: each weight in turn over a range around its value, three rounds.
    struct Axis {
        float d::RankingWeights::*weight;
        float step;
    };
    const Axis axes[] = {{&d::RankingWeights::known, 0.5F},
                         {&d::RankingWeights::per_unit, 0.1F},
                         {&d::RankingWeights::letters, 0.05F},
                         {&d::RankingWeights::known_letters, 0.05F},
                         {&d::RankingWeights::aspell, 0.25F},
                         {&d::RankingWeights::family, 0.1F}};
    // The lexicon's weight is not searched: its train words are disjoint from the dev words,
    // so dev would reward pushing real words down for being in the lexicon.
    for (int round = 0; round < 3; ++round) {
        for (const Axis& axis : axes) {
            const float centre = best.*axis.weight;
            for (int k = -30; k <= 30; ++k) {
                d::RankingWeights w = best;
                w.*axis.weight = centre + static_cast<float>(k) * axis.step;
                if (const size_t right = top1(w); right > best_right) best_right = right, best = w;
            }
        }
    }
    std::printf("tuned: known %.2f per_unit %.2f letters %.2f known_letters %.2f aspell %.2f "
                "lexicon %.2f family %.2f -> top-1 %.1f%%\n",
                best.known, best.per_unit, best.letters, best.known_letters, best.aspell, best.lexicon,
                best.family,
                100.0 * static_cast<double>(best_right) / static_cast<double>(rows.size()));
}

}  // namespace

int main(int argc, char** argv) {
    bool tune = false;
    bool errors = false;  // list the dev words read wrongly
    std::vector<std::string> files;
    d::RankingSettings settings = d::DefaultRanking();
    settings.every_feature = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--tune") {
            tune = true;
        } else if (arg == "--errors") {
            errors = true;
        } else if (arg == "--beams" && i + 2 < argc) {
            settings.free_beam = std::stoul(argv[++i]);
            settings.list_beam = std::stoul(argv[++i]);
        } else {
            files.push_back(arg);
        }
    }
    const std::string model_path = files.size() > 0 ? files[0] : ATREL_INFORMAL_MODEL;
    const std::string dev_path = files.size() > 1 ? files[1] : ATREL_INFORMAL_DEV;

    std::string problem;
    const auto load_start = Clock::now();
    auto reader = romanise::InformalReader::Open(model_path, problem);
    const double load_seconds = Seconds(load_start);
    if (!reader) {
        std::fprintf(stderr, "atrel_informal_bench: %s\n", problem.c_str());
        return 1;
    }
    std::printf("model and word list: loaded in %.1f ms, %zu words\n", load_seconds * 1000,
                reader->WordListSize());

    const std::vector<Row> rows = ReadDev(dev_path);
    std::ifstream file(model_path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    d::InformalModel model;
    if (!model.Read(bytes, problem)) {
        std::fprintf(stderr, "atrel_informal_bench: %s\n", problem.c_str());
        return 1;
    }
    Tally all, known, unknown;
    std::vector<std::vector<d::RankedReading>> readings;
    const auto decode_start = Clock::now();
    for (const Row& r : rows) {
        auto ranked = d::RankReadings(model, d::PrepareWord(r.latin), settings);
        const size_t rank = RankOf(ranked, r.units);
        const bool listed = (model.WordFlags(r.units.data(), r.units.size()) & d::kWordEnds) != 0;
        all.Add(rank);
        if (errors && rank != 0) {
            std::printf("%s\t%s\t%s\t%s\n", r.latin.c_str(), r.tamil.c_str(),
                        ranked.empty() ? "-" : d::FromUnits(ranked.front().units).c_str(),
                        rank < ranked.size() ? std::to_string(rank).c_str() : "missing");
        }
        (listed ? known : unknown).Add(rank);
        if (tune) readings.push_back(std::move(ranked));
    }
    const double decode_seconds = Seconds(decode_start);
    std::printf("dev split (%s):\n", dev_path.c_str());
    all.Print("all");
    known.Print("in the word list");
    unknown.Print("not in the word list");

    // Speed through the public interface: distinct words, then the same words again (cache).
    std::unordered_set<std::string> distinct;
    for (const Row& r : rows) distinct.insert(r.latin);
    const auto fresh_start = Clock::now();
    for (const std::string& w : distinct) reader->Best(w);
    const double fresh = Seconds(fresh_start);
    const auto cached_start = Clock::now();
    for (int round = 0; round < 20; ++round) {
        for (const std::string& w : distinct) reader->Best(w);
    }
    const double cached = Seconds(cached_start) / 20;
    std::printf("speed: %.0f distinct words/s (n-best with features: %.0f words/s), %.0f cached words/s\n",
                static_cast<double>(distinct.size()) / fresh,
                static_cast<double>(rows.size()) / decode_seconds,
                static_cast<double>(distinct.size()) / cached);
    if (tune) Tune(model, rows, std::move(readings));
    return 0;
}
