#include "fuzz_targets.h"

#include <algorithm>
#include <array>

namespace vrx::fuzz {

namespace {

constexpr std::array kTargets{
    Target{"vlx", read_vlx_round_trip},
    Target{"languages", check_text_kinds},
    Target{"berkeley_pla", read_berkeley_pla_round_trip},
    Target{"kiss2", read_kiss2_round_trip},
    Target{"out_report", read_report_into_jedec},
    Target{"jedec_text", send_jedec_text},
    Target{"options", parse_option_values},
    Target{"simplify", simplify_small_bodies},
    Target{"setup_inf", read_setup_inf},
    Target{"manifest", read_manifest_round_trip},
    Target{"blif", read_blif_model},
    Target{"csv", read_csv_round_trip},
    Target{"wide_pla", minimize_wide_pla},
    Target{"graph", read_state_graph_round_trip},
    Target{"sm", read_sm_chart_round_trip},
    Target{"kmap", read_kmap_round_trip},
    Target{"json", read_json_document_round_trip},
};

}  // namespace

std::span<const Target> targets() { return kTargets; }

const Target* find_target(std::string_view name) {
    auto found = std::find_if(kTargets.begin(), kTargets.end(), [name](const Target& t) { return t.name == name; });
    return found == kTargets.end() ? nullptr : &*found;
}

}  // namespace vrx::fuzz
