#pragma once

// The objectNames of the controls that set a competition's rules: the "Competition rules" frame
// of the settings dialog, the points deductions window and the bonus points recalculation, for
// the windows that name them and for whatever drives them by name.
namespace ovalbook::competition_names {

// frmConfig, tab "Points".
inline constexpr char kRulesFrame[] = "fraCompetitionRules";
// None, N or more tries, N more tries than the opponent (entry i is TryBonusKind(i)).
inline constexpr char kTryBonus[] = "cboTryBonus";
inline constexpr char kTryBonusTries[] = "txtTryBonusTries";
inline constexpr char kLosingBonus[] = "chkLosingBonus";
inline constexpr char kLosingBonusMargin[] = "txtLosingBonusMargin";
inline constexpr char kWalkoverLosesBonus[] = "chkWalkoverLosesBonus";
inline constexpr char kWalkoverWinner[] = "txtWalkoverWinner";
inline constexpr char kWalkoverLoser[] = "txtWalkoverLoser";
inline constexpr char kLadderOrder[] = "lstLadderOrder";
inline constexpr char kCriteriaLeft[] = "cboLadderCriterion";
inline constexpr char kAddCriterion[] = "cmdAddCriterion";
inline constexpr char kRemoveCriterion[] = "cmdRemoveCriterion";
inline constexpr char kCriterionUp[] = "cmdCriterionUp";
inline constexpr char kCriterionDown[] = "cmdCriterionDown";

// "Points Deductions".
inline constexpr char kDeductionsWindow[] = "frmPointsDeductions";
inline constexpr char kDeductions[] = "lstDeductions";
inline constexpr char kDeductionTeam[] = "cboDeductionTeam";
inline constexpr char kDeductionGrade[] = "cboDeductionGrade";
inline constexpr char kDeductionPoints[] = "txtDeductionPoints";
inline constexpr char kDeductionReason[] = "txtDeductionReason";
inline constexpr char kDeductionsFull[] = "lblDeductionsFull";
inline constexpr char kAddDeduction[] = "cmdAddDeduction";
inline constexpr char kEditDeduction[] = "cmdEditDeduction";
inline constexpr char kRemoveDeduction[] = "cmdRemoveDeduction";
inline constexpr char kCloseDeductions[] = "cmdClose";

// "Recalculate Bonus Points".
inline constexpr char kRecalculationWindow[] = "frmRecalculateBonus";
inline constexpr char kRecalculationGrade[] = "cboRecalculationGrade";
inline constexpr char kRecalculationFrom[] = "dateRecalculationFrom";
inline constexpr char kRecalculationTo[] = "dateRecalculationTo";
inline constexpr char kPreview[] = "cmdPreview";
inline constexpr char kPreviewList[] = "lstBonusChanges";
inline constexpr char kPreviewSummary[] = "lblBonusChanges";
inline constexpr char kApply[] = "cmdApply";
inline constexpr char kCancelRecalculation[] = "cmdCancel";

}  // namespace ovalbook::competition_names
