#pragma once
// The common part of the two simplifiers (PI chart / Petrick and Espresso II).
//
// A simplifier lives for one run: it is created with the options, takes the document's terms
// through its TermIntake side while the document is checked, runs the minimization (on a
// worker thread in the desktop program; the core itself starts no threads), writes its
// results through a ReportWriter, and is destroyed. Its records are owned by its lists, so
// destroying it (or release()) frees everything exactly once.

#include <cstdint>
#include <memory>

#include "input/term_intake.h"
#include "minimize/simplify_options.h"
#include "terms/bits.h"
#include "terms/term_list_kind.h"

namespace vrx {

class Prompter;
class ReportWriter;
class StopFlag;

class CSimplify : public TermIntake {
public:
    explicit CSimplify(const SimplifyOptions& options) : options_(options) {}
    ~CSimplify() override = default;
    CSimplify(const CSimplify&) = delete;
    CSimplify& operator=(const CSimplify&) = delete;

    // Intake: takes the document's counts, format and table settings before any term. The
    // derived class then resets its own working state (prepare()). False when the run
    // cannot start.
    bool begin(const IntakeSetup& setup) override;

    // The minimization, meant for the worker thread: stores and answers the thread result
    // (true = success). The concrete class polls `stop` where its loops allow and, on a stop
    // request or failure, shows its own failure message through the prompter.
    bool run(StopFlag& stop, Prompter& prompter);

    // Writes the results after the report header (written by the ReportWriter). False when
    // the display failed (its message already shown); what was written stays.
    virtual bool display_results(ReportWriter& writer, StopFlag& stop, Prompter& prompter) = 0;

    // Drops every term, list and result of the run.
    virtual void release() = 0;

    // Settings of the run.
    const SimplifyOptions& options() const { return options_; }
    DocKind document_kind() const { return document_kind_; }
    void set_document_kind(DocKind kind) { document_kind_ = kind; }
    int functions() const { return functions_; }
    int variables() const { return variables_; }
    std::uint32_t function_mask() const { return function_mask_; }
    std::uint32_t variable_mask() const { return variable_mask_; }
    int state_variables() const { return state_variables_; }
    void set_state_variables(int count) { state_variables_ = count; }
    char format() const { return format_; }
    char truth_table_rest() const { return rest_; }
    bool moore_outputs() const { return moore_outputs_; }
    void set_moore_outputs(bool moore) { moore_outputs_ = moore; }

    // Report flags: the header selector and the routine-line flag (set for every run).
    std::uint8_t print_header = 0;
    bool print_routine_line = true;

    // Non-zero once run() succeeded.
    std::int32_t thread_result() const { return thread_result_; }

protected:
    // Resets the derived class's working state for a new intake; false when it cannot start.
    virtual bool prepare() = 0;
    // The routine itself; see run().
    virtual bool minimize(StopFlag& stop, Prompter& prompter) = 0;

    // The function and list kind the intake is working on.
    int current_function_ = 0;
    TermListKind current_list_ = TermListKind::One;

private:
    SimplifyOptions options_;
    std::int32_t thread_result_ = 0;
    DocKind document_kind_ = DocKind::Terms;
    int functions_ = 1;
    int variables_ = 1;
    std::uint32_t function_mask_ = full_mask(1);
    std::uint32_t variable_mask_ = full_mask(1);
    int state_variables_ = 0;
    char format_ = '0';
    char rest_ = '0';
    bool moore_outputs_ = false;
};

// The worker thread's body: -1 without a simplifier, else the run's result (1 success, 0
// failure).
int simplification_worker(CSimplify* simplifier, StopFlag& stop, Prompter& prompter);

// The simplifier for the options' routine: CS_espres for the Espresso II routines, CS_pi_pet
// for the PI chart and Petrick routines.
std::unique_ptr<CSimplify> create_simplifier(const SimplifyOptions& options);

// Size warning before a run (v = input variables, plus state variables for State Tables).
// False when the user gives up the run.
bool confirm_problem_size(const CSimplify& simplifier, Prompter& prompter);

}  // namespace vrx
