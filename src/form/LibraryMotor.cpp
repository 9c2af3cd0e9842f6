#include "LibraryMotor.h"

#include <string>
#include <string_view>

namespace {

constexpr std::string_view kBrakeSuffix = " 带制动";

}  // namespace

bool ResolveLibraryMotor(TAxisForm& Form, const TMotorLibrary& Library) {
  std::string_view model = Form.MotorModel();
  if (model.empty()) return true;
  const bool brake = model.size() > kBrakeSuffix.size() && model.ends_with(kBrakeSuffix);
  if (brake) model.remove_suffix(kBrakeSuffix.size());
  const std::int32_t brand = Form.ListIndex(TFormList::cbMotorType);
  const std::optional<TMotorEntry> entry =
      IsLibraryBrand(brand) ? Library.Find(static_cast<TMotorBrand>(brand), model) : std::nullopt;
  // An entry of a model without brake version names no row either. A row looked up before (the
  // library has lost it since) no longer counts.
  if (!entry || (brake && !HasBrakeVersion(entry->Row))) {
    Form.ForgetMotorRow();
    return false;
  }
  Form.ResolveMotorModel(entry->Row, brake);
  return true;
}

std::string LoadAxisForm(TAxisForm& Form, TAxisMechConfig& Axis, std::int32_t AxisIdx,
                         const TMotorLibrary* Library) {
  Form.LoadConfig(Axis, AxisIdx);
  const bool known = Library != nullptr && ResolveLibraryMotor(Form, *Library);
  return Form.MotorModel().empty() || known ? std::string() : std::string(Form.MotorModel());
}

std::vector<TMotorRow> LibraryRows(const TMotorLibrary& Library) {
  std::vector<TMotorRow> rows;
  for (const TMotorEntry& entry : Library.Entries()) rows.push_back(entry.Row);
  return rows;
}
