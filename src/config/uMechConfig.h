#pragma once
// Configuration objects bound to one XML document, the axis record and the machine configuration.
//
// A configuration object stands for one XML element (or shares its parent's); each of its persistent
// properties is one attribute. The base classes walk a static property table per class (name, kind,
// member) and convert every value by its kind, so a configuration class only declares its table.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <pugixml.hpp>

#include "TXmlDocument.h"

// A one-byte boolean attribute held another number than 0 or 1. The description names the element,
// the attribute and its text, spelled as in the file.
class ERangeError final : public EServoError {
 public:
  ERangeError(const std::string& AElement, const std::string& AAttribute, const std::string& AText)
      : EServoError(AElement + " 的属性 " + AAttribute + "=\"" + AText + "\" 超出范围（应为 0 或 1）") {}
};

// AssignTo between objects of different classes.
class EConvertError final : public EServoError {
 public:
  explicit EConvertError(const std::string& description) : EServoError(description) {}
};

// A configuration file could not be read; the text is the whole notice shown to the user (the
// reason followed by ", 读取参数失败，使用默认参数初始化").
class EConfigReadError final : public EServoError {
 public:
  explicit EConfigReadError(const std::string& notice) : EServoError(notice) {}
};

class TXmlSubConfig;

// The kinds of persistent property and their text in the file:
//   pkInteger   32-bit signed integer, decimal
//   pkByteBool  one-byte boolean ("1"/"0"; reading another integer fails with ERangeError)
//   pkLongBool  32-bit boolean held in an int32: 0 false, any other value true; written "1"/"0"
//   pkDouble    fixed point, at most six decimals, trailing zeros dropped, full stop always; a value
//               that is not finite is never written (the write throws ESaveError)
//   pkString    the text itself; an empty text reads as missing
//   pkInt64     64-bit signed integer, decimal
// Every kind but pkString is a number: it is read with a "+" sign or blanks around it as well
// (TXmlDocument::NumberCore), and a text that is no such number, an empty one included, leaves the
// property as it was and is listed as unread (TXmlConfig::UnreadValues).
enum class TPropertyKind : std::uint8_t { pkInteger, pkByteBool, pkLongBool, pkDouble, pkString, pkInt64 };

// One entry of a class's persistent-property table. The member pointer is stored against the base
// class so that one table type serves every configuration class; the Prop* helpers below build the
// entries from members of the derived class and tie the kind to the member's type.
struct TPersistentProperty {
  using TMember = std::variant<std::int32_t TXmlSubConfig::*, bool TXmlSubConfig::*, double TXmlSubConfig::*,
                               std::string TXmlSubConfig::*, std::int64_t TXmlSubConfig::*>;
  std::string_view Name;
  TPropertyKind Kind;
  TMember Member;
};

template <class T>
TPersistentProperty PropInteger(std::string_view AName, std::int32_t T::*AMember) {
  return {AName, TPropertyKind::pkInteger, static_cast<std::int32_t TXmlSubConfig::*>(AMember)};
}
template <class T>
TPersistentProperty PropLongBool(std::string_view AName, std::int32_t T::*AMember) {
  return {AName, TPropertyKind::pkLongBool, static_cast<std::int32_t TXmlSubConfig::*>(AMember)};
}
template <class T>
TPersistentProperty PropByteBool(std::string_view AName, bool T::*AMember) {
  return {AName, TPropertyKind::pkByteBool, static_cast<bool TXmlSubConfig::*>(AMember)};
}
template <class T>
TPersistentProperty PropDouble(std::string_view AName, double T::*AMember) {
  return {AName, TPropertyKind::pkDouble, static_cast<double TXmlSubConfig::*>(AMember)};
}
template <class T>
TPersistentProperty PropString(std::string_view AName, std::string T::*AMember) {
  return {AName, TPropertyKind::pkString, static_cast<std::string TXmlSubConfig::*>(AMember)};
}
template <class T>
TPersistentProperty PropInt64(std::string_view AName, std::int64_t T::*AMember) {
  return {AName, TPropertyKind::pkInt64, static_cast<std::int64_t TXmlSubConfig::*>(AMember)};
}

// Text forms of the property kinds, independent of the user's locale. The readers take what
// TXmlDocument::TextToFloat takes: blanks around the number and a "+" sign are allowed.
std::string DoubleToConfigText(double AValue);
std::optional<double> ConfigTextToDouble(std::string_view AText);
std::optional<std::int32_t> ConfigTextToInt32(std::string_view AText);
std::optional<std::int64_t> ConfigTextToInt64(std::string_view AText);

// One node of the configuration tree.
class TXmlSubConfig {
 public:
  // Stores parent and node name and puts the object into its default state. The object does not
  // register itself with the parent. A derived class applies its own defaults in its constructor.
  TXmlSubConfig(TXmlSubConfig* AParent, std::string ANodeName);
  virtual ~TXmlSubConfig();
  TXmlSubConfig(const TXmlSubConfig&) = delete;
  TXmlSubConfig& operator=(const TXmlSubConfig&) = delete;

  // The class name, used in the AssignTo failure text and in diagnostics.
  virtual std::string_view ClassName() const { return "TXmlSubConfig"; }

  // The element of this object: the parent's element for an empty node name, otherwise the child
  // element of the parent's element bearing the node name (letter case ignored), appended when
  // missing. An object without parent and with a node name has no element (empty node).
  virtual pugi::xml_node XmlNode();

  // Puts the object into its built-in default state.
  virtual void LoadDefaults() {}
  // Reads the properties, then the registered children, from ANode; creates no element.
  virtual void ReadFromNode(pugi::xml_node ANode);
  // Writes the registered children, then the properties, into ANode; appends missing elements. A
  // number property that is not finite stops it with ESaveError naming its element and attribute
  // (TXmlDocument::RequireFinite); what was written before it stays in the document.
  virtual void WriteToNode(pugi::xml_node ANode);
  // Whether the property of that name is read and written; true for every name.
  virtual bool IsPersistentProperty(std::string_view AName) const;

  virtual void LoadConfig();
  virtual void SaveConfig();

  // Copies every persistent property, then the children position by position, onto ADest, which must
  // be of exactly the same class (EConvertError "Cannot Assign a %s to a %s" otherwise) and hold at
  // least as many children (std::out_of_range otherwise).
  virtual void AssignTo(TXmlSubConfig& ADest) const;

  // Creates a child of class T (its defaults applied), loads it from this object's element and
  // registers it; this object owns it. Returns the child as a non-owning pointer.
  template <class T>
  T* AddSubConfig(const std::string& AName) {
    std::unique_ptr<T> Config = GetSubConfig<T>(AName);
    T* Result = Config.get();
    FSubConfigs.push_back(std::move(Config));
    return Result;
  }
  // Creates an object of class T with this object as parent and loads it; not registered, the caller
  // owns it.
  template <class T>
  std::unique_ptr<T> GetSubConfig(const std::string& AName) {
    auto Config = std::make_unique<T>(this, AName);
    Config->LoadConfig();
    return Config;
  }
  // The first registered child whose node name equals AName exactly (letter case counts), or nullptr.
  TXmlSubConfig* FindSubConfig(std::string_view AName) const;

  const std::string& NodeName() const { return FNodeName; }
  TXmlSubConfig* Parent() const { return FParent; }
  std::size_t SubConfigCount() const { return FSubConfigs.size(); }
  TXmlSubConfig* SubConfig(std::size_t AIndex) const { return FSubConfigs.at(AIndex).get(); }

  // The text of a persistent property as the file holds it.
  std::string PropertyText(const TPersistentProperty& AProp) const;

  // The persistent properties of this object's class in list order: the base class's list followed
  // by the class's own table.
  std::vector<TPersistentProperty> PersistentProperties() const;

 protected:
  // Appends this class's persistent properties to AList; an override calls its base first.
  virtual void CollectProperties(std::vector<TPersistentProperty>& AList) const;
  // The list unreadable attributes go to: the root configuration's (the parent's list), none for an
  // object without root.
  virtual TUnreadValues* UnreadValueList();
  // Destroys every registered child.
  void ClearSubConfigs();
  // Puts every registered child, and its children, into its default state; the objects stay.
  void ResetSubConfigs();

 private:
  // False when the attribute is there but does not hold a value of the property's kind.
  bool ReadProperty(pugi::xml_node ANode, const TPersistentProperty& AProp);
  void WriteProperty(pugi::xml_node ANode, const TPersistentProperty& AProp) const;

  std::string FNodeName;
  TXmlSubConfig* FParent;
  std::vector<std::unique_ptr<TXmlSubConfig>> FSubConfigs;
};

// The root of a configuration tree, bound to one file; owns the XML document.
class TXmlConfig : public TXmlSubConfig {
 public:
  using TMessageHandler = std::function<void(const std::string&)>;

  // Binds the object to AFilename (not read here: LoadConfig reads it) and creates the document.
  explicit TXmlConfig(std::string AFilename);
  // Saves first when SaveOnClose is set; a failure of that save does not escape.
  ~TXmlConfig() override;

  std::string_view ClassName() const override { return "TXmlConfig"; }

  // The document's root element.
  pugi::xml_node XmlNode() override;
  // Clears the document; a subclass with children creates them anew in its override.
  void LoadDefaults() override;
  // LoadFromFile(ConfigFilename); the result is dropped.
  void LoadConfig() override;
  // Writes all objects into the document, then the document into ConfigFilename (throws ESaveError).
  void SaveConfig() override;

  // Reads the document from the file and all objects from it. A missing file: false, nothing
  // changed. A file that cannot be read, decoded or parsed, a document without root element or a
  // one-byte boolean outside 0 and 1 (the description names the file, the element, the attribute and
  // its text): the message handler receives the description followed by
  // ", 读取参数失败，使用默认参数初始化", the objects return to their defaults, false. Any other value
  // that cannot be read leaves its property as it was, says nothing and goes to UnreadValues().
  bool LoadFromFile(const std::string& AFilename);
  // The same without the message handler: a file that cannot be read throws EConfigReadError with
  // the notice, after the objects have returned to their defaults. A missing file is a failure too.
  // The objects return to their defaults before the file is read, so an attribute or element the
  // file lacks (or cannot be read) holds its default, whatever was read before.
  void ReadFromFile(const std::string& AFilename);
  // Writes all objects into the document and the document to AFilename atomically, then binds the
  // object to that file; throws ESaveError and keeps the previous binding when the file cannot be written.
  // A number that is not finite fails the save before the file is touched; the description names the
  // file, the element and the attribute.
  void SaveToFile(const std::string& AFilename);

  // The name given to the root element of a new document.
  virtual std::string GetRootNodeName() const { return "VardokConfiguration"; }

  const std::string& ConfigFilename() const { return FFilename; }
  bool SaveOnClose() const { return FSaveOnClose; }
  void SetSaveOnClose(bool AValue) { FSaveOnClose = AValue; }

  // Where the load-failure notice goes (the application shows it in its message box). Without a
  // handler the notice goes to the diagnostic output.
  void SetMessageHandler(TMessageHandler AHandler) { FMessageHandler = std::move(AHandler); }

  TXmlDocument& XmlDoc() { return *FXmlDoc; }
  const TXmlDocument& XmlDoc() const { return *FXmlDoc; }

  // The attributes of the loaded document that could not be read, each with the value kept instead
  // (TUnreadValue), in reading order. LoadDefaults and every load of an existing file empty it first;
  // after a failed load it stays empty (everything is at its defaults and the notice says why). The
  // records' properties fill it while they are read; other readers of this document add their
  // attributes through the non-const overload, e.g.
  //   TXmlDocument::ReadFloat(Node, "MM", 10, &Config.UnreadValues());
  // A save does not change it.
  const TUnreadValues& UnreadValues() const { return FUnreadValues; }
  TUnreadValues& UnreadValues() { return FUnreadValues; }

 protected:
  TUnreadValues* UnreadValueList() override { return &FUnreadValues; }
  // The save of SaveOnClose, once; a failure goes to the diagnostic output. A subclass calls it from
  // its own destructor, where its overrides still take part in the save.
  void SaveBeforeClose() noexcept;

 private:
  void ShowLoadFailure(const std::string& Message);

  std::string FFilename;
  std::unique_ptr<TXmlDocument> FXmlDoc;
  bool FSaveOnClose = false;
  TMessageHandler FMessageHandler;
  TUnreadValues FUnreadValues;
};

// The values of one axis record with their defaults, the only place the defaults are written: the
// mechanical design of its transmission, the load, the reducer and the servo motor, in SI units (pipe
// dimensions in mm, pulse equivalent in µm per pulse).
struct TAxisMechValues {
  static constexpr double kDefaultRatedSpeed = 50 * 3.14159265358979323846;
  static constexpr double kDefaultMaxSpeed = 100 * 3.14159265358979323846;

  std::int32_t GantryDualDrive = 0;             // 32-bit boolean: driven by two motors
  std::int32_t TransMech = 1;                   // 0 ball screw, 1 rack and pinion, 3 rotary axis
  double Range = 3.0;                           // m
  std::int32_t ReducerEn = -1;                  // 32-bit boolean: a reducer is fitted
  double ReductionNumerator = 1;                // ratio ReductionNumerator / ReductionNominator
  double ReductionNominator = 7;                //
  double ReducerInertia = 0.000156;             // kg·m²
  double ScrewLength = 1.8;                     // m
  double ScrewDiameter = 0.05;                  // m
  double ScrewPitch = 0.05;                     // m, travel per revolution
  double PitchCircleDiameter = 0.08;            // m
  double GearThick = 0.03;                      // m
  bool RotMassKnown = true;                     // rotary axis: the chuck mass is given
  double InnerRadius = 0.1;                     // m, chuck
  double OuterRadius = 0.25;                    // m, chuck
  double RotWidth = 15;                         // chuck width, as the model takes it
  double RotMass = 90;                          // kg, chuck
  std::int32_t RotMaterial = 0;                 // 0 iron, 1 aluminium
  bool KnowRotInertia = false;                  // rotary axis: the inertia of the rotating body is given
  double RotInertia = 0;                        // kg·m²
  bool IsCircularPipe = true;                   // rotary axis: the load is a round pipe
  double PipeInnerDiameter = 114;               // mm
  double PipeOuterDiameter = 120;               // mm
  double PipeThickness = 4;                     // mm
  double PipeMaxLen = 6000;                     // mm
  std::int32_t MotorType = 0;                   // brand: 0 栎澜Q6, 1 安川, 2 松下, 3 台达, 4 三洋
  double MotorRatedTorque = 9.5;                // N·m
  double MotorRotorInertia = 0.00139;           // kg·m²
  double MotorRatedSpeed = kDefaultRatedSpeed;  // rad/s (1500 r/min)
  double MotorMaxSpeed = kDefaultMaxSpeed;      // rad/s (3000 r/min)
  double FeedbackUmPerPulse = 1;                // µm per pulse
  double LoadMass = 40;                         // kg; on the rotary axis the pipe mass
  double MaterialDensity = 7900;                // kg/m³, stored only
  double StopR = 0;                             // handed to the model's MStopR
  double MotorRatedPower = 850;                 // W
  std::int32_t Q6RatedPower = 0;                // house-series motor size (item index)
  std::int32_t ScrewClass = 0;                  // 0 rolled, 1 precision
  std::int32_t Inflexibility = 2;               // stiffness level, 2 medium
};

// The record of one axis, bound to its element: the values above, read and written as attributes.
class TAxisMechConfig final : public TXmlSubConfig, public TAxisMechValues {
 public:
  TAxisMechConfig(TXmlSubConfig* AParent, std::string ANodeName);

  std::string_view ClassName() const override { return "TAxisMechConfig"; }
  // Every value back to its default (TAxisMechValues).
  void LoadDefaults() override;

 protected:
  void CollectProperties(std::vector<TPersistentProperty>& AList) const override;
};

// The machine configuration: one axis record per axis index 1 (X), 2 (Y), 3 (Z) and 5 (B).
class TQRX5060MechConfig final : public TXmlConfig {
 public:
  explicit TQRX5060MechConfig(std::string AFilename);
  ~TQRX5060MechConfig() override { SaveBeforeClose(); }

  std::string_view ClassName() const override { return "TQRX5060MechConfig"; }
  // Clears the document and creates the four records anew ("Axis1", "Axis2", "Axis3", "AxisB").
  void LoadDefaults() override;

  // The record of axis index 1, 2, 3 or 5; nullptr for 4; std::out_of_range outside 1..5. A failed
  // load replaces the records: look the record up anew at every use.
  TAxisMechConfig* Axis(int Index) const;
  // The record of axis index Index as Axis gives it, where an index without record is a programming
  // error: std::out_of_range for it too.
  TAxisMechConfig& AxisRecord(int Index) const;

 private:
  std::array<TAxisMechConfig*, 5> FAxis{};
};
