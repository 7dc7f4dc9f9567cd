#pragma once
// The fuzz targets: each reads one input of arbitrary bytes with a reader of the system and
// checks what must hold for any input. The libFuzzer harness and the regression test over
// the crash corpus (tests/data/fuzz/<name>/) run the same functions.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vrx::fuzz {

// What a run found wrong (a broken round trip, a message too many), or nothing. Crashes,
// leaks and undefined behaviour are caught by the sanitizers.
using Finding = std::optional<std::string>;

struct Target {
    std::string_view name;
    Finding (*run)(std::string_view data);
};

std::span<const Target> targets();
const Target* find_target(std::string_view name);

Finding read_vlx_round_trip(std::string_view data);
Finding check_text_kinds(std::string_view data);
Finding read_berkeley_pla_round_trip(std::string_view data);
Finding read_kiss2_round_trip(std::string_view data);
Finding read_report_into_jedec(std::string_view data);
Finding send_jedec_text(std::string_view data);
Finding parse_option_values(std::string_view data);
Finding simplify_small_bodies(std::string_view data);
Finding read_setup_inf(std::string_view data);
Finding read_manifest_round_trip(std::string_view data);
Finding read_blif_model(std::string_view data);
Finding read_csv_round_trip(std::string_view data);
Finding minimize_wide_pla(std::string_view data);
Finding read_sm_chart_round_trip(std::string_view data);
Finding read_state_graph_round_trip(std::string_view data);
Finding read_kmap_round_trip(std::string_view data);
Finding read_json_document_round_trip(std::string_view data);

}  // namespace vrx::fuzz
