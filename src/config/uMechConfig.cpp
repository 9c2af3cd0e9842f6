/*
 * Binds configuration objects to the XML document: each TXmlSubConfig lists its values as
 * TPersistentProperty entries (kind plus member pointer), reads them from attributes of its
 * element and writes them back, and recurses into the child objects it owns. A child's element is
 * found by name under its parent's element, and a child without a name shares the parent's
 * element. TXmlConfig is the root: it owns the document and the file name and collects attributes
 * it could not read. Every file read first resets the children to their defaults, and a failed
 * read falls back to the defaults. TQRX5060MechConfig is a root holding one TAxisMechConfig per
 * axis element.
 */
#include "uMechConfig.h"

#include <QFileInfo>
#include <QString>
#include <QtGlobal>

#include <charconv>
#include <cmath>
#include <typeinfo>

namespace {

// Appended to every load-failure description shown to the user.
constexpr std::string_view kLoadFailureSuffix = ", 读取参数失败，使用默认参数初始化";
constexpr int kDoubleDecimals = 6;

// Whole-number reader: " +42 " gives 42 (NumberCore drops the blanks and the "+"); "4.0" stops at
// the point and a value beyond TInt fails from_chars, and both give no value.
template <class TInt>
std::optional<TInt> TextToInt(std::string_view AText) {
  const std::optional<std::string_view> Core = TXmlDocument::NumberCore(AText);
  if (!Core) return std::nullopt;
  TInt Value = 0;
  const char* End = Core->data() + Core->size();
  const auto Res = std::from_chars(Core->data(), End, Value, 10);
  if (Res.ec != std::errc() || Res.ptr != End) return std::nullopt;
  return Value;
}

// A directory of that name counts as no file.
bool FileExists(const std::string& AFilename) {
  const QFileInfo Info(QString::fromStdString(AFilename));
  return Info.exists() && !Info.isDir();
}

}  // namespace

// ---- text forms ---------------------------------------------------------------------------------

std::string DoubleToConfigText(double AValue) {
  // TextToFloat reads none of these three texts back; WriteProperty refuses non-finite values
  // before asking for this text.
  if (std::isnan(AValue)) return "NAN";
  if (std::isinf(AValue)) return AValue < 0 ? "-INF" : "INF";
  // Fixed point with six decimals, then trailing zeros and a bare point dropped. 512 characters
  // hold the largest double (309 integer digits).
  char Buf[512];
  // 1.5 gives "1.500000", then "1.5"; 2.0 gives "2.000000", "2." and "2". The fixed form always
  // has a point, so the zero stripping stops at it.
  const auto Res = std::to_chars(Buf, Buf + sizeof Buf, AValue, std::chars_format::fixed, kDoubleDecimals);
  std::string Text(Buf, Res.ptr);
  while (Text.back() == '0') Text.pop_back();
  if (Text.back() == '.') Text.pop_back();
  // For example -0.0000001 gives "-0.000000", then "-0." and "-0".
  if (Text == "-0") Text = "0";  // a small negative value rounded to zero
  return Text;
}

std::optional<double> ConfigTextToDouble(std::string_view AText) {
  return TXmlDocument::TextToFloat(AText);
}
std::optional<std::int32_t> ConfigTextToInt32(std::string_view AText) {
  return TextToInt<std::int32_t>(AText);
}
std::optional<std::int64_t> ConfigTextToInt64(std::string_view AText) {
  return TextToInt<std::int64_t>(AText);
}

// ---- TXmlSubConfig ------------------------------------------------------------------------------

TXmlSubConfig::TXmlSubConfig(TXmlSubConfig* AParent, std::string ANodeName)
    : FNodeName(std::move(ANodeName)), FParent(AParent) {}

// The child objects in FSubConfigs are released with it.
TXmlSubConfig::~TXmlSubConfig() = default;

pugi::xml_node TXmlSubConfig::XmlNode() {
  // An object with no parent has no element; TXmlConfig supplies the document's root instead.
  if (FParent == nullptr) return {};
  const pugi::xml_node ParentNode = FParent->XmlNode();
  // An unnamed object shares its parent's element. A named one creates its element when missing,
  // so even a load adds empty elements to the document.
  if (FNodeName.empty() || !ParentNode) return ParentNode;
  return TXmlDocument::NodeFindOrCreate(ParentNode, FNodeName);
}

// Returning true keeps every listed property; ReadFromNode and WriteToNode skip any name for which
// this returns false.
bool TXmlSubConfig::IsPersistentProperty(std::string_view /*AName*/) const {
  return true;
}

std::vector<TPersistentProperty> TXmlSubConfig::PersistentProperties() const {
  std::vector<TPersistentProperty> List;
  CollectProperties(List);
  return List;
}

// The base lists no properties; a derived class appends its table after calling this.
void TXmlSubConfig::CollectProperties(std::vector<TPersistentProperty>& /*AList*/) const {}

void TXmlSubConfig::ClearSubConfigs() {
  FSubConfigs.clear();
}

// Resets only the descendants, never this object itself, and keeps the same child objects, so
// pointers to them stay valid.
void TXmlSubConfig::ResetSubConfigs() {
  for (const auto& Child : FSubConfigs) {
    Child->LoadDefaults();
    Child->ResetSubConfigs();
  }
}

// Walks up to the root of the chain; with no parent at this level there is no list and unread
// values are not recorded.
TUnreadValues* TXmlSubConfig::UnreadValueList() {
  return FParent != nullptr ? FParent->UnreadValueList() : nullptr;
}

// Returns false only when the attribute's text cannot be read as the property's kind; the property
// then keeps its value. A missing attribute leaves the value and counts as read.
bool TXmlSubConfig::ReadProperty(pugi::xml_node ANode, const TPersistentProperty& AProp) {
  const pugi::xml_attribute Attr = TXmlDocument::FindAttribute(ANode, AProp.Name);
  if (!Attr) return true;
  const std::string_view Text = Attr.value();
  switch (AProp.Kind) {
    case TPropertyKind::pkInteger:
    case TPropertyKind::pkLongBool: {
      // A 32-bit boolean keeps the integer read: 0 false, anything else true.
      const auto Value = ConfigTextToInt32(Text);
      if (Value) this->*std::get<std::int32_t TXmlSubConfig::*>(AProp.Member) = *Value;
      return Value.has_value();
    }
    case TPropertyKind::pkByteBool: {
      const auto Value = ConfigTextToInt32(Text);
      if (Value) {
        // Any whole number other than 0 or 1 is a range fault, not an unread value; ReadFromFile
        // turns it into a failed load with defaults.
        if (*Value != 0 && *Value != 1) throw ERangeError(ANode.name(), Attr.name(), std::string(Text));
        this->*std::get<bool TXmlSubConfig::*>(AProp.Member) = (*Value == 1);
      }
      return Value.has_value();
    }
    case TPropertyKind::pkDouble: {
      const auto Value = ConfigTextToDouble(Text);
      if (Value) this->*std::get<double TXmlSubConfig::*>(AProp.Member) = *Value;
      return Value.has_value();
    }
    case TPropertyKind::pkString:
      // An empty text keeps the current string, so an empty attribute never clears a value.
      if (!Text.empty()) this->*std::get<std::string TXmlSubConfig::*>(AProp.Member) = std::string(Text);
      return true;
    case TPropertyKind::pkInt64: {
      const auto Value = ConfigTextToInt64(Text);
      if (Value) this->*std::get<std::int64_t TXmlSubConfig::*>(AProp.Member) = *Value;
      return Value.has_value();
    }
  }
  return true;
}

void TXmlSubConfig::WriteProperty(pugi::xml_node ANode, const TPersistentProperty& AProp) const {
  if (AProp.Kind == TPropertyKind::pkDouble) {
    // Throws ESaveError before the attribute is touched, so it keeps its old text.
    TXmlDocument::RequireFinite(ANode, AProp.Name, this->*std::get<double TXmlSubConfig::*>(AProp.Member));
  }
  TXmlDocument::SetAttribute(ANode, AProp.Name, PropertyText(AProp));
}

std::string TXmlSubConfig::PropertyText(const TPersistentProperty& AProp) const {
  switch (AProp.Kind) {
    case TPropertyKind::pkInteger:
      return TXmlDocument::IntToText(this->*std::get<std::int32_t TXmlSubConfig::*>(AProp.Member));
    case TPropertyKind::pkLongBool:
      // Any nonzero value is written as "1": a file value 5 is held as 5 but saved as "1".
      return (this->*std::get<std::int32_t TXmlSubConfig::*>(AProp.Member)) != 0 ? "1" : "0";
    case TPropertyKind::pkByteBool:
      return (this->*std::get<bool TXmlSubConfig::*>(AProp.Member)) ? "1" : "0";
    case TPropertyKind::pkDouble:
      return DoubleToConfigText(this->*std::get<double TXmlSubConfig::*>(AProp.Member));
    case TPropertyKind::pkString:
      return this->*std::get<std::string TXmlSubConfig::*>(AProp.Member);
    case TPropertyKind::pkInt64:
      return TXmlDocument::IntToText(this->*std::get<std::int64_t TXmlSubConfig::*>(AProp.Member));
  }
  return {};
}

void TXmlSubConfig::ReadFromNode(pugi::xml_node ANode) {
  TUnreadValues* const Unread = UnreadValueList();
  for (const TPersistentProperty& Prop : PersistentProperties()) {
    // Short-circuit order: skipped properties are not read at all, read ones need no entry, and
    // without a list nothing is recorded.
    if (!IsPersistentProperty(Prop.Name) || ReadProperty(ANode, Prop) || Unread == nullptr) continue;
    // The property kept its value: that is what a save writes over the attribute's text.
    const pugi::xml_attribute Attr = TXmlDocument::FindAttribute(ANode, Prop.Name);
    AddUnreadValue(*Unread, {ANode.name(), Attr.name(), Attr.value(), PropertyText(Prop)});
  }
  for (const auto& Child : FSubConfigs) {
    // A named child whose element is missing is not read and keeps its current values, the
    // defaults after ResetSubConfigs.
    if (Child->FNodeName.empty()) {
      Child->ReadFromNode(ANode);
    } else if (const pugi::xml_node ChildNode = TXmlDocument::FindNode(ANode, Child->FNodeName)) {
      Child->ReadFromNode(ChildNode);
    }
  }
}

void TXmlSubConfig::WriteToNode(pugi::xml_node ANode) {
  // Children are written first, creating their elements where missing, then this object's own
  // attributes are set in place or appended.
  for (const auto& Child : FSubConfigs) {
    if (Child->FNodeName.empty()) {
      Child->WriteToNode(ANode);
    } else {
      Child->WriteToNode(TXmlDocument::NodeFindOrCreate(ANode, Child->FNodeName));
    }
  }
  for (const TPersistentProperty& Prop : PersistentProperties()) {
    if (IsPersistentProperty(Prop.Name)) WriteProperty(ANode, Prop);
  }
}

void TXmlSubConfig::LoadConfig() {
  ReadFromNode(XmlNode());
}

void TXmlSubConfig::SaveConfig() {
  WriteToNode(XmlNode());
}

// Exact comparison, letter case included, unlike FindNode; the first match wins and none gives
// nullptr.
TXmlSubConfig* TXmlSubConfig::FindSubConfig(std::string_view AName) const {
  for (const auto& Child : FSubConfigs) {
    if (Child->FNodeName == AName) return Child.get();
  }
  return nullptr;
}

void TXmlSubConfig::AssignTo(TXmlSubConfig& ADest) const {
  // The dynamic types must match, so the same property table and child layout apply to both
  // objects.
  if (typeid(*this) != typeid(ADest)) {
    throw EConvertError("Cannot Assign a " + std::string(ClassName()) + " to a " +
                        std::string(ADest.ClassName()));
  }
  // Every listed property is copied, including those IsPersistentProperty would skip.
  for (const TPersistentProperty& Prop : PersistentProperties()) {
    switch (Prop.Kind) {
      case TPropertyKind::pkInteger: {
        const auto Member = std::get<std::int32_t TXmlSubConfig::*>(Prop.Member);
        ADest.*Member = this->*Member;
        break;
      }
      case TPropertyKind::pkLongBool: {
        // Booleans are copied as their integer values 1 and 0.
        const auto Member = std::get<std::int32_t TXmlSubConfig::*>(Prop.Member);
        ADest.*Member = (this->*Member) != 0 ? 1 : 0;
        break;
      }
      case TPropertyKind::pkByteBool: {
        const auto Member = std::get<bool TXmlSubConfig::*>(Prop.Member);
        ADest.*Member = this->*Member;
        break;
      }
      case TPropertyKind::pkDouble: {
        const auto Member = std::get<double TXmlSubConfig::*>(Prop.Member);
        ADest.*Member = this->*Member;
        break;
      }
      case TPropertyKind::pkString: {
        const auto Member = std::get<std::string TXmlSubConfig::*>(Prop.Member);
        ADest.*Member = this->*Member;
        break;
      }
      case TPropertyKind::pkInt64: {
        const auto Member = std::get<std::int64_t TXmlSubConfig::*>(Prop.Member);
        ADest.*Member = this->*Member;
        break;
      }
    }
  }
  for (std::size_t i = 0; i < FSubConfigs.size(); ++i) {
    // Children are paired by position; at() throws std::out_of_range when ADest has fewer
    // children.
    FSubConfigs[i]->AssignTo(*ADest.FSubConfigs.at(i));
  }
}

// ---- TXmlConfig ---------------------------------------------------------------------------------

TXmlConfig::TXmlConfig(std::string AFilename)
    : TXmlSubConfig(nullptr, std::string()),
      FFilename(std::move(AFilename)),
      FXmlDoc(std::make_unique<TXmlDocument>(GetRootNodeName())) {
  // Called during construction this reaches only TXmlConfig::LoadDefaults, not an override; a
  // derived root calls LoadDefaults again in its own constructor.
  LoadDefaults();
}

TXmlConfig::~TXmlConfig() {
  SaveBeforeClose();
}

void TXmlConfig::SaveBeforeClose() noexcept {
  // The flag is cleared before saving, so a second call does nothing; a failing save is only
  // logged, since this runs from the destructor and is noexcept.
  if (!FSaveOnClose) return;
  FSaveOnClose = false;
  try {
    SaveConfig();
  } catch (const std::exception& E) {
    qWarning("!!!!!!!!!!%s: %s", std::string(ClassName()).c_str(), E.what());
  }
}

pugi::xml_node TXmlConfig::XmlNode() {
  return FXmlDoc->Root();
}

void TXmlConfig::LoadDefaults() {
  TXmlSubConfig::LoadDefaults();
  // The document starts again as a declaration and an empty root, and the list of unread values is
  // emptied.
  FXmlDoc->Clear(GetRootNodeName());
  FUnreadValues.clear();
}

void TXmlConfig::LoadConfig() {
  LoadFromFile(FFilename);
}

void TXmlConfig::SaveConfig() {
  SaveToFile(FFilename);
}

bool TXmlConfig::LoadFromFile(const std::string& AFilename) {
  // A missing file or a directory leaves the values and the document as they were and reports
  // nothing.
  if (!FileExists(AFilename)) return false;
  FUnreadValues.clear();
  try {
    // ReadFromFile turns every std::exception into EConfigReadError, so any failed read is shown
    // here and answered with false after the defaults are loaded.
    ReadFromFile(AFilename);
    return true;
  } catch (const EConfigReadError& E) {
    ShowLoadFailure(E.what());
    return false;
  }
}

void TXmlConfig::ReadFromFile(const std::string& AFilename) {
  try {
    // Every read starts from the defaults: what the file lacks is the default, never a value left
    // over from the document read before. The objects stay the same ones.
    ResetSubConfigs();
    FXmlDoc->LoadFromFile(AFilename);
    // Set once the document has loaded; a later fault (no root, a bad value) still leaves this
    // name bound, with the defaults loaded.
    FFilename = AFilename;
    const pugi::xml_node Root = XmlNode();
    // TXmlDocument accepts a file without root element; the configuration does not.
    if (!Root) throw EXmlLoadError("文件“" + AFilename + "”中没有根元素");
    ReadFromNode(Root);
  } catch (const ERangeError& E) {
    // The value's own description knows its element, not its file.
    const std::string Notice = "文件“" + AFilename + "”中 " + E.what() + std::string(kLoadFailureSuffix);
    // Through the virtual LoadDefaults, TQRX5060MechConfig replaces its axis records here,
    // dropping values read partway and the loaded document.
    LoadDefaults();
    throw EConfigReadError(Notice);
  } catch (const std::exception& E) {
    LoadDefaults();
    throw EConfigReadError(E.what() + std::string(kLoadFailureSuffix));
  }
}

void TXmlConfig::SaveToFile(const std::string& AFilename) {
  try {
    // WriteToNode changes the document in memory even when it throws partway; only the file is
    // untouched.
    WriteToNode(XmlNode());
  } catch (const ESaveError& E) {
    // A value the file could not hold: nothing has been written yet.
    throw ESaveError("无法保存文件“" + AFilename + "”：" + E.what());
  }
  // Its ESaveError passes unchanged.
  FXmlDoc->SaveToFile(AFilename);
  // Bound only once the file is written: a failed save as leaves the configuration on the file it had.
  FFilename = AFilename;
}

void TXmlConfig::ShowLoadFailure(const std::string& Message) {
  if (FMessageHandler) {
    FMessageHandler(Message);
  } else {
    // Passed as an argument to "%s", so percent signs in the message are not taken as format
    // directives.
    qWarning("%s", Message.c_str());
  }
}

// ---- TAxisMechConfig ----------------------------------------------------------------------------

TAxisMechConfig::TAxisMechConfig(TXmlSubConfig* AParent, std::string ANodeName)
    : TXmlSubConfig(AParent, std::move(ANodeName)) {
  LoadDefaults();
}

void TAxisMechConfig::LoadDefaults() {
  TXmlSubConfig::LoadDefaults();
  // Value-initialises the TAxisMechValues base, giving every axis value that struct's default.
  static_cast<TAxisMechValues&>(*this) = TAxisMechValues{};
}

void TAxisMechConfig::CollectProperties(std::vector<TPersistentProperty>& AList) const {
  // The values live in the TAxisMechValues base: naming the record's class converts each member
  // pointer to one of the record, which the table then holds against TXmlSubConfig.
  using T = TAxisMechConfig;
  // Declaration order: the order of reading and writing and of the attributes of a new element.
  static const TPersistentProperty Table[] = {
      PropLongBool<T>("GantryDualDrive", &T::GantryDualDrive),
      PropInteger<T>("TransMech", &T::TransMech),
      PropDouble<T>("Range", &T::Range),
      PropLongBool<T>("ReducerEn", &T::ReducerEn),
      PropDouble<T>("ReductionNumerator", &T::ReductionNumerator),
      PropDouble<T>("ReductionNominator", &T::ReductionNominator),
      PropDouble<T>("ReducerInertia", &T::ReducerInertia),
      PropDouble<T>("ScrewLength", &T::ScrewLength),
      PropDouble<T>("ScrewDiameter", &T::ScrewDiameter),
      PropDouble<T>("ScrewPitch", &T::ScrewPitch),
      PropDouble<T>("PitchCircleDiameter", &T::PitchCircleDiameter),
      PropDouble<T>("GearThick", &T::GearThick),
      PropByteBool<T>("RotMassKnown", &T::RotMassKnown),
      PropDouble<T>("InnerRadius", &T::InnerRadius),
      PropDouble<T>("OuterRadius", &T::OuterRadius),
      PropDouble<T>("RotWidth", &T::RotWidth),
      PropDouble<T>("RotMass", &T::RotMass),
      PropInteger<T>("RotMaterial", &T::RotMaterial),
      PropByteBool<T>("KnowRotInertia", &T::KnowRotInertia),
      PropDouble<T>("RotInertia", &T::RotInertia),
      PropByteBool<T>("IsCircularPipe", &T::IsCircularPipe),
      PropDouble<T>("PipeInnerDiameter", &T::PipeInnerDiameter),
      PropDouble<T>("PipeOuterDiameter", &T::PipeOuterDiameter),
      PropDouble<T>("PipeThickness", &T::PipeThickness),
      PropDouble<T>("PipeMaxLen", &T::PipeMaxLen),
      PropInteger<T>("MotorType", &T::MotorType),
      PropDouble<T>("MotorRatedTorque", &T::MotorRatedTorque),
      PropDouble<T>("MotorRotorInertia", &T::MotorRotorInertia),
      PropDouble<T>("MotorRatedSpeed", &T::MotorRatedSpeed),
      PropDouble<T>("MotorMaxSpeed", &T::MotorMaxSpeed),
      PropDouble<T>("FeedbackUmPerPulse", &T::FeedbackUmPerPulse),
      PropDouble<T>("LoadMass", &T::LoadMass),
      PropDouble<T>("MaterialDensity", &T::MaterialDensity),
      PropDouble<T>("StopR", &T::StopR),
      PropDouble<T>("MotorRatedPower", &T::MotorRatedPower),
      PropInteger<T>("Q6RatedPower", &T::Q6RatedPower),
      PropInteger<T>("ScrewClass", &T::ScrewClass),
      PropInteger<T>("Inflexibility", &T::Inflexibility),
  };
  TXmlSubConfig::CollectProperties(AList);
  AList.insert(AList.end(), std::begin(Table), std::end(Table));
}

// ---- TQRX5060MechConfig -------------------------------------------------------------------------

TQRX5060MechConfig::TQRX5060MechConfig(std::string AFilename) : TXmlConfig(std::move(AFilename)) {
  // The base constructor's call could not reach this class's override, so the axis records are
  // first created here.
  LoadDefaults();
}

void TQRX5060MechConfig::LoadDefaults() {
  TXmlConfig::LoadDefaults();
  // Records replaced after a failed load are released at once; Axis() never hands them out again.
  FAxis = {};
  // Destroys the old child objects; the base defaults have been loaded first and the new records
  // start with their own defaults.
  ClearSubConfigs();
  FAxis[0] = AddSubConfig<TAxisMechConfig>("Axis1");
  FAxis[1] = AddSubConfig<TAxisMechConfig>("Axis2");
  FAxis[2] = AddSubConfig<TAxisMechConfig>("Axis3");
  FAxis[4] = AddSubConfig<TAxisMechConfig>("AxisB");
}

// Index counts from 1: Axis(1) gives the record of element "Axis1" in FAxis[0].
TAxisMechConfig* TQRX5060MechConfig::Axis(int Index) const {
  if (Index < 1 || Index > static_cast<int>(FAxis.size())) {
    throw std::out_of_range("TQRX5060MechConfig::Axis: index " + TXmlDocument::IntToText(Index) +
                            " outside 1..5");
  }
  return FAxis[static_cast<std::size_t>(Index - 1)];
}

TAxisMechConfig& TQRX5060MechConfig::AxisRecord(int Index) const {
  TAxisMechConfig* axis = Axis(Index);
  // The reference form: an index with no record throws instead of giving null.
  if (axis == nullptr) throw std::out_of_range("no axis record for index " + TXmlDocument::IntToText(Index));
  return *axis;
}
