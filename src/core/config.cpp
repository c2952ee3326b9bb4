#include "config.h"

#include <cmath>

#include "errors.h"
#include "sentence_types.h"

namespace tiderune {

bool& SystemSetup::analysed(SentenceType t) {
    if (static_cast<std::size_t>(t) >= SentenceTypes.size()) throwSubscriptOutOfRange();
    return this->*sentenceTypeInfo(t).analysed;
}

bool SystemSetup::analysed(SentenceType t) const {
    // The writable lookup only picks a member; nothing is written through it here.
    return const_cast<SystemSetup*>(this)->analysed(t);
}

void LoadDefaultSetup(Config& config) {
    config.Mode = "ONLINE";
    for (int s = 1; s <= MaxSystems; ++s) {
        SystemSetup& sys = config.Systems[s];
        sys.InUse = false;
        sys.Name.clear();
        sys.Kind.clear();
        sys.OfflineFile.clear();
        sys.ComPort = 0;
        sys.UseTCP = false;
        sys.TCPHost = "127.0.0.1";
        sys.TCPPort = 8040;
        // TTM and VDM keep their flags: a new setup starts with the position, attitude and
        // depth types off, the target types as they were.
        for (SentenceType t : AllSentenceTypes) {
            if (t != SentenceType::TTM && t != SentenceType::VDM) sys.analysed(t) = false;
        }
        config.ChecksumTest[s] = false;
    }
}

namespace {
// The dialog's degree-to-radian factor, a little above pi/180: its 90 and 180 degrees are
// within the limits.
constexpr double RadiansPerDegree = 0.017453292519944444;
}  // namespace

bool referencePositionInRange(double latitude, double longitude, double height) noexcept {
    // Below 2^128 - 2^103 a height still rounds to the largest single rather than infinity.
    return std::fabs(latitude) <= 90 * RadiansPerDegree && std::fabs(longitude) <= 180 * RadiansPerDegree &&
           std::fabs(height) < 0x1.ffffffp+127;
}

bool referenceAngleInRange(double degrees) noexcept { return std::fabs(degrees) <= 360; }

}  // namespace tiderune
