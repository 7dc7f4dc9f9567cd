/*
 * Keeps the window's messages as views of string literals, which live as long as the program, so a
 * view can be stored or returned without copying the text. Blanks and punctuation belong to each
 * text, and messages that read alike may still compare unequal.
 */
#pragma once
// The fixed texts the Karnaugh-map window shows, exactly as the user sees them (several keep
// their leading and trailing blanks).

#include <string_view>

namespace vrx::kmap_text {

// Plotting and selecting cells.
inline constexpr std::string_view kModifySelected = "You can't modify a selected term !";
inline constexpr std::string_view kModifyLooped = "You can't modify a term in a loop!";
inline constexpr std::string_view kSelectEmpty = "You can't select an empty square or triangle!";

// Completing the map.
inline constexpr std::string_view kNotFinished = "The input is not finished yet !";
// A map of X's alone gives nothing from which to infer the empty cells.
inline constexpr std::string_view kNoOneOrZero = "You have to specify 1-Term or 0-Term !";

// Making loops.
inline constexpr std::string_view kOneAndZeroInLoop = "There are 1 - term and 0 - term in one loop !";
// An X may be taken as 1 or 0 and so fits either kind of loop; this text and the next differ only
// in the digit.
inline constexpr std::string_view kOnlyOnesInLoop = "You can only select 1 - term or X - term in a loop !";
inline constexpr std::string_view kOnlyZerosInLoop = "You can only select 0 - term or X - term in a loop !";
// Minterms 0 and 3, for example, are not a loop, as merge_to_cube leaves two terms.
inline constexpr std::string_view kNotALoop = " This can't be a loop !";

// Check Solution.
inline constexpr std::string_view kEquationMismatch = "The equation doesn't match the map !";
inline constexpr std::string_view kLoopsMismatch = " The loops don't match the terms of the equation!";
// Unlike kTutorCorrect, this has a blank at each end, so the two don't compare equal.
inline constexpr std::string_view kCorrectSolution = " Correct Solution ! ";
// AB + AB' is correct for the map of A, for example, but not minimum.
inline constexpr std::string_view kNotMinimum = " The solution is correct, but not minimum ! ";

// Clear dialog.
inline constexpr std::string_view kUseFileMenu = "Use File menu to open file.";

// Tutorial.
inline constexpr std::string_view kTutorialClearsWork =
    "Entering tutorial mode removes the loops and the equation of this map.\nEnter tutorial mode?";
inline constexpr std::string_view kNoTextNow = "You should not enter the text now !";
// An essential prime implicant is the only one covering some cell, so no solution can do without
// it.
inline constexpr std::string_view kNotAllEssentials = "All essential prime implicants have not been found !";
inline constexpr std::string_view kLoopsNotEssential = " Some loops are not essential prime implicants !";
inline constexpr std::string_view kNotAllRemaining = "All remaining prime implicants have not been found !";
inline constexpr std::string_view kTutorCorrect = "Correct Solution !";
inline constexpr std::string_view kLoopAnImplicant = " You have to loop an implicant !";
inline constexpr std::string_view kLoopOnes = "You should loop 1 - terms or X - terms !";
// Two blanks precede the mark here and in kKeepEssential, but one in kLoopOnes.
inline constexpr std::string_view kLoopZeros = "You should loop 0 - terms or X - terms  !";
inline constexpr std::string_view kKeepEssential = " You can not delete an essential prime implicant  !";
inline constexpr std::string_view kNotEssential = "Selected prime implicant is not essential !";
// With 1's at minterms 0 to 3, the loop over 0 and 1 is an implicant but not prime, since a larger
// loop contains it.
inline constexpr std::string_view kNotPrime = "Selected term is not a prime implicant !";
inline constexpr std::string_view kAlreadyCovered = "All selected 1's (0's) have already been covered !";
inline constexpr std::string_view kShouldNotSelect = "The prime implicant should not be selected !";
inline constexpr std::string_view kTermsNotLoops = " Terms do not correspond to loops on map !";
inline constexpr std::string_view kTermsNotData = "Terms do not correspond to data on map !";

}  // namespace vrx::kmap_text
