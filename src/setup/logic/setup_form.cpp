/*
 * Computes what the setup dialog shows from the configuration: captions, fixed option lists, limit
 * and reference box texts, and conversions between stored radians and latitude or longitude text.
 * The fixed lists are static, built on first call and returned by reference. hdopItems is rebuilt
 * on each call because its decimal separator varies. parseLatLonBox rewrites a box's text in the
 * same form boxLatLonText writes for that mode.
 */
#include "setup/logic/setup_form.h"

#include "core/latlon_text.h"
#include "core/number_text.h"

namespace tiderune {

std::string setupCaption(int system) {
    if (system == 1) return "Setup Primary System";
    // System 3 builds its caption with the number 2, since system 1 is the primary one.
    return "Setup Secondary SYSTEM" + StrNumber(system - 1);
}

std::string setupNameText(const Config& config, int system) {
    const std::string& name = config.Systems[system].Name;
    if (!name.empty()) return name;
    return system == 1 ? "Primary System" : "Secondary System" + StrNumber(system - 1);
}

const std::array<SourceKindOption, 8>& sourceKinds() {
    // The order of these entries is the option index used by the dialog's type buttons and by
    // SetupValues::kind.
    static const std::array<SourceKindOption, 8> Kinds = {{
        {"GNSS", "GPS/GLONASS"},
        {"Loran C", "Loran C"},
        {"Gyro", "Gyro"},
        {"Speed Log", "Speed Log"},
        {"Echosounder", "Echosounder"},
        {"ARPA radar", "ARPA Radar"},
        {"AIS", "AIS"},
        {"other", "other"},
    }};
    return Kinds;
}

std::optional<int> kindOption(const std::string& kind) {
    // An unknown or empty kind gives no option, and the dialog then ticks the first.
    for (int i = 0; i < 8; ++i)
        if (kind == sourceKinds()[i].kind) return i;
    return std::nullopt;
}

const std::vector<std::string>& baudRateItems() {
    static const std::vector<std::string> Items = {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"};
    return Items;
}

const std::vector<std::string>& outlierItems() {
    static const std::vector<std::string> Items = [] {
        std::vector<std::string> v;
        for (int i = 1; i <= 10; ++i) v.push_back(std::to_string(i));
        // The list runs 1 to 10, then 20 to 100 in tens: 19 items.
        for (int i = 20; i <= 100; i += 10) v.push_back(std::to_string(i));
        return v;
    }();
    return Items;
}

const std::vector<std::string>& satelliteItems() {
    static const std::vector<std::string> Items = {"4", "5", "6", "7", "8", "9", "10"};
    return Items;
}

std::vector<std::string> hdopItems(char decimalPoint) {
    std::vector<std::string> v;
    for (int i = 1; i <= 10; ++i) {
        // Odd i gives (i+2)/2 plus ".5" and even i gives i/2+1: i=1 gives "1.5", i=2 gives "2",
        // i=3 gives "2.5", through i=10 giving "6".
        std::string t = i % 2 ? std::to_string((i + 2) / 2) + decimalPoint + "5" : std::to_string(i / 2 + 1);
        v.push_back(t);
    }
    return v;
}

const std::vector<std::string>& timeZoneItems() {
    static const std::vector<std::string> Items = [] {
        std::vector<std::string> v;
        // -12 to 12 gives 25 items, so index 12, TimeZoneDefaultItem, holds zero.
        for (int z = -12; z <= 12; ++z) v.push_back(FormatNumber(z, "00"));
        return v;
    }();
    return Items;
}

int baudItemFor(std::int32_t baud) {
    const auto& items = baudRateItems();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == std::to_string(baud)) return static_cast<int>(i);
    return 2;
}

std::string outlierLimitText(float limit) { return FormatNumber(limit, "0.0"); }
std::string hdopLimitText(float limit) { return FormatNumber(limit, "0.0"); }
std::string satelliteLimitText(std::int16_t count) { return StrNumber(count); }

std::string heightText(double metres) { return FormatNumber(metres, "0.000"); }
std::string headingText(double degrees) { return FormatNumber(degrees, "000.00"); }

float referenceHeightValue(std::string_view text) {
    const double v = ValDecimal(text);
    // A number beyond the reference limits gives 0 rather than being clipped to the limit.
    return referencePositionInRange(0, 0, v) ? static_cast<float>(v) : 0.0f;
}

float referenceAngleValue(std::string_view text) {
    const double v = ValDecimal(text);
    return referenceAngleInRange(v) ? static_cast<float>(v) : 0.0f;
}
std::string attitudeText(double degrees) { return FormatNumber(degrees, "0.00"); }

namespace {
const char* kindOf(LatLonAxis axis) { return axis == LatLonAxis::Lat ? "LAT" : "LON"; }
}  // namespace

std::string loadLatLonText(const Config& c, LatLonAxis axis, double radians) {
    const double degrees = radians * RadiansToDegrees;
    return c.LatLonFormatDMS ? FormatLatLonDMS(degrees, kindOf(axis), "Form", c.LatLonDecimals)
                             : FormatLatLonDM(degrees, kindOf(axis), "Form", c.LatLonDecimals);
}

std::string boxLatLonText(const Config& c, LatLonAxis axis, double radians) {
    const double degrees = radians * RadiansToDegrees;
    // Differs from loadLatLonText only in DMS mode, where it writes the compact form with 4
    // decimals instead of the display decimals.
    return c.LatLonFormatDMS ? FormatDMSCompact(degrees, kindOf(axis), "FORM", 4)
                             : FormatLatLonDM(degrees, kindOf(axis), "Form", c.LatLonDecimals);
}

double parseLatLonBox(const Config& c, LatLonAxis axis, std::string& text, NoticeSink& notices) {
    if (c.LatLonFormatDMS) {
        // The text is replaced by boxLatLonText's form for the same mode, and the degrees are
        // turned into radians.
        const double degrees = ParseLatLonDMS(text, kindOf(axis), notices);
        text = FormatDMSCompact(degrees, kindOf(axis), "FORM", 4);
        return degrees * DegreesToRadians;
    }
    const double degrees = ParseLatLonDM(text, kindOf(axis), c.LatLonDecimals, notices);
    text = FormatLatLonDM(degrees, kindOf(axis), "Form", c.LatLonDecimals);
    return degrees * DegreesToRadians;
}

}  // namespace tiderune
