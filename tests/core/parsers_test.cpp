/*
 * Checks the sentence-field extractors, the hemisphere-aware position converters, the parser error
 * notice and the checksum functions. Each test feeds literal sentences and compares the record
 * fields that result. Extractors take the sentence text, a record by reference and, optionally, a
 * ParserErrorHandler pointer; RecordingErrors keeps each reported failure so a test can count them
 * and read their error numbers. Several tests reuse one record across calls, so a field that is
 * absent or fails is checked against what the earlier sentence left there. Latitudes and
 * longitudes come back in radians and are compared through kDeg.
 */
#include "core/parsers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/records.h"

using namespace tiderune;

namespace {

// Radians per degree. An NMEA ddmm.mmm value is expected as (dd + mm.mmm / 60) * kDeg, e.g.
// 4807.038 gives (48 + 7.038 / 60) * kDeg.
constexpr double kDeg = 0.017453292519944444;

// One reported failure. The strings are owned copies, so an entry does not depend on the lifetime
// of the string_view text handed to parserError.
struct Failure {
    std::string type;
    int number;
    std::string sentence;
};

// Appends every parserError call to failures in arrival order; a test clears the vector itself
// between phases.
class RecordingErrors : public ParserErrorHandler {
public:
    void parserError(std::string_view type, int number, std::string_view sentence) override {
        failures.push_back({std::string(type), number, std::string(sentence)});
    }
    std::vector<Failure> failures;
};

}  // namespace

TEST(Parsers, GGAFieldsTimeAndMissingValues) {
    GGARecord r;
    RecordingErrors e;
    // The time has fractional seconds, but Time keeps hh:mm:ss only ("123519.50" gives
    // "12:35:19"). The two empty fields before the checksum become the missing markers without any
    // failure being reported.
    ExtractGGA("$GPGGA,123519.50,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47", r, &e);
    EXPECT_TRUE(e.failures.empty());
    EXPECT_EQ(r.Time, "12:35:19");
    EXPECT_DOUBLE_EQ(r.Latitude, (48 + 7.038 / 60) * kDeg);
    EXPECT_DOUBLE_EQ(r.Longitude, (11 + 31.0 / 60) * kDeg);
    EXPECT_EQ(r.Quality, 1);
    EXPECT_EQ(r.Satellites, 8);
    EXPECT_FLOAT_EQ(r.HDOP, 0.9f);
    EXPECT_FLOAT_EQ(r.Altitude, 545.4f);
    EXPECT_EQ(r.AltitudeUnit, 'M');
    EXPECT_FLOAT_EQ(r.GeoidSeparation, 46.9f);
    EXPECT_EQ(r.GeoidUnit, 'M');
    EXPECT_EQ(r.DGPSAge, MissingValueF);
    EXPECT_EQ(r.StationID, MissingValue);

    // Empty position fields give 0, empty numbers -9999, an empty time "::", empty chars a blank.
    ExtractGGA("$GPGGA,,,,,,,,,,,,,,", r, &e);
    EXPECT_EQ(r.Time, "::");
    EXPECT_EQ(r.Latitude, 0);
    EXPECT_EQ(r.Longitude, 0);
    EXPECT_EQ(r.Quality, MissingValue);
    EXPECT_EQ(r.HDOP, MissingValueF);
    EXPECT_EQ(r.AltitudeUnit, ' ');
    EXPECT_TRUE(e.failures.empty());
}

TEST(Parsers, SurplusFieldsJoinTheLastFieldOrAreIgnored) {
    RecordingErrors e;
    GGARecord gga;
    // The field after the station ID, "X", leaves StationID at 31 ("0031" read as a whole number)
    // and reports nothing.
    ExtractGGA("$GPGGA,1,,,,,1,2,3,4,M,5,M,6,0031,X*00", gga, &e);
    EXPECT_EQ(gga.StationID, 31);
    EXPECT_TRUE(e.failures.empty());

    RMCRecord rmc;
    const std::string rmc14 = "$GPRMC,081836,A,3751.65,S,14507.36,E,000.0,360.0,130998,011.3,E,A,V*3C";
    ExtractRMC(rmc14, rmc, &e);
    EXPECT_TRUE(e.failures.empty());  // a later edition's navigational status
    // Fields 1 to 12 are stored, the position last.
    EXPECT_EQ(rmc.Time, "08:18:36");
    EXPECT_EQ(rmc.Status, "A");
    EXPECT_FLOAT_EQ(rmc.CourseTrue, 360);
    EXPECT_EQ(rmc.Date, "130998");
    EXPECT_FLOAT_EQ(rmc.MagneticVariation, 11.3f);
    EXPECT_EQ(rmc.VariationDirection, 'E');
    EXPECT_EQ(rmc.Mode, 'A');
    // S negates the latitude: 3751.65 S is -(37 + 51.65 / 60) degrees.
    EXPECT_DOUBLE_EQ(rmc.Latitude, -(37 + 51.65 / 60) * kDeg);
    EXPECT_DOUBLE_EQ(rmc.Longitude, (145 + 7.36 / 60) * kDeg);

    HDTRecord hdt;
    // Two empty fields after the T do not disturb the heading.
    ExtractHDT("$HEHDT,10,T,,", hdt, &e);
    EXPECT_FLOAT_EQ(hdt.Heading, 10);
    GSTRecord gst;
    // Ten values where eight are read: SdAltitude takes the eighth, and 9 and 10 are dropped
    // without a failure.
    ExtractGST("$GPGST,1,2,3,4,5,6,7,8,9,10", gst, &e);
    EXPECT_FLOAT_EQ(gst.SdAltitude, 8);
    EXPECT_TRUE(e.failures.empty());
}

TEST(Parsers, FailedFieldKeepsPreviousValueAndLaterFieldsAreStored) {
    RecordingErrors e;
    GGARecord r;
    // The first sentence sets Satellites 7 and HDOP 1.0. In the second, 40000 is beyond a 16-bit
    // whole number and 1e999 beyond any float. Each of these reports error 6, which
    // parserErrorNotice renders as Overflow.
    ExtractGGA("$GPGGA,000001,,,,,1,07,1.0,10.0,M,1.0,M,,", r, &e);
    ExtractGGA("$GPGGA,000002,,,,,2,40000,1e999,20.0,M,2.0,M,3,4", r, &e);
    // One failure per overflowing field. The fields after them are still stored, as the checks
    // below show.
    ASSERT_EQ(e.failures.size(), 2u);
    EXPECT_EQ(e.failures[0].number, 6);
    EXPECT_EQ(e.failures[1].number, 6);
    EXPECT_EQ(r.Time, "00:00:02");
    EXPECT_EQ(r.Quality, 2);
    EXPECT_EQ(r.Satellites, 7);      // kept
    EXPECT_FLOAT_EQ(r.HDOP, 1.0f);   // kept: 1e999 never enters the record
    EXPECT_FLOAT_EQ(r.Altitude, 20);
    EXPECT_FLOAT_EQ(r.DGPSAge, 3);
    EXPECT_EQ(r.StationID, 4);

    // A whole number that rounds beyond its field, a Single beyond its range.
    e.failures.clear();
    ZDARecord z;
    z.Day = 5;
    // 32767.5 rounds to 32768, one past the 16-bit maximum, so the preset Day of 5 survives while
    // Month, after it, is stored.
    ExtractZDA("$GPZDA,120000.00,32767.5,12,2024,00,00", z, &e);
    EXPECT_EQ(z.Day, 5);
    EXPECT_EQ(z.Month, 12);
    VTGRecord v;
    v.SpeedKnots = 1;
    // 1e39 exceeds the float maximum of about 3.4e38, so SpeedKnots keeps its preset 1. Together
    // with the ZDA day, that makes the two failures counted below.
    ExtractVTG("$GPVTG,1,T,2,M,1e39,N,4,K,A", v, &e);
    EXPECT_EQ(v.SpeedKnots, 1);
    EXPECT_FLOAT_EQ(v.SpeedKmh, 4);
    EXPECT_EQ(e.failures.size(), 2u);
}

TEST(Parsers, FieldOrderOfEveryType) {
    GNSRecord gns;
    // The two-argument form passes no handler. S and W negate both coordinates: 0100.0 S is -1
    // degree and 00200.0 W is -2 degrees. The mode indicator stays a string, "AN".
    ExtractGNS("$GNGNS,010203.00,0100.0,S,00200.0,W,AN,11,1.5,12.5,13.5,14.5,15*00", gns);
    EXPECT_EQ(gns.Time, "01:02:03");
    EXPECT_DOUBLE_EQ(gns.Latitude, -1 * kDeg);
    EXPECT_DOUBLE_EQ(gns.Longitude, -2 * kDeg);
    EXPECT_EQ(gns.ModeIndicator, "AN");
    EXPECT_EQ(gns.Satellites, 11);
    EXPECT_FLOAT_EQ(gns.HDOP, 1.5f);
    EXPECT_FLOAT_EQ(gns.Altitude, 12.5f);
    EXPECT_FLOAT_EQ(gns.GeoidSeparation, 13.5f);
    EXPECT_FLOAT_EQ(gns.DGPSAge, 14.5f);
    EXPECT_EQ(gns.StationID, 15);

    GLLRecord gll;
    ExtractGLL("$GPGLL,4916.45,N,12311.12,W,225444,A,D*1D", gll);
    EXPECT_DOUBLE_EQ(gll.Latitude, (49 + 16.45 / 60) * kDeg);
    EXPECT_DOUBLE_EQ(gll.Longitude, -(123 + 11.12 / 60) * kDeg);
    EXPECT_EQ(gll.Time, "22:54:44");
    EXPECT_EQ(gll.Status, 'A');
    EXPECT_EQ(gll.Mode, 'D');

    VTGRecord vtg;
    ExtractVTG("$GPVTG,1.5,T,2.5,M,3.5,N,4.5,K,D*00", vtg);
    EXPECT_FLOAT_EQ(vtg.CourseTrue, 1.5f);
    EXPECT_FLOAT_EQ(vtg.CourseMagnetic, 2.5f);
    EXPECT_FLOAT_EQ(vtg.SpeedKnots, 3.5f);
    EXPECT_FLOAT_EQ(vtg.SpeedKmh, 4.5f);
    EXPECT_EQ(vtg.Mode, 'D');

    ZDARecord zda;
    // ZDA stores its time field raw, fractional seconds included, unlike the hh:mm:ss form of GGA,
    // GNS and GLL. The zone hours may be negative.
    ExtractZDA("$GPZDA,160012.71,11,03,2004,-1,00*7D", zda);
    EXPECT_EQ(zda.Time, "160012.71");
    EXPECT_EQ(zda.Day, 11);
    EXPECT_EQ(zda.Month, 3);
    EXPECT_EQ(zda.Year, 2004);
    EXPECT_EQ(zda.ZoneHours, -1);
    EXPECT_EQ(zda.ZoneMinutes, 0);

    GSARecord gsa;
    // The twelve PRN slots are indexed 1 to 12, and the empty eleventh reads MissingValue. Talker
    // is the two letters after "$". This sentence ends after VDOP, so SystemId stays MissingValue.
    ExtractGSA("$GPGSA,A,3,01,02,03,04,05,06,07,08,09,10,,12,2.5,1.3,2.1*39", gsa);
    EXPECT_EQ(gsa.Talker, "GP");
    EXPECT_EQ(gsa.SelectionMode, 'A');
    EXPECT_EQ(gsa.FixType, 3);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(gsa.PRN[i], i);
    EXPECT_EQ(gsa.PRN[11], MissingValue);
    EXPECT_EQ(gsa.PRN[12], 12);
    EXPECT_FLOAT_EQ(gsa.PDOP, 2.5f);
    EXPECT_FLOAT_EQ(gsa.HDOP, 1.3f);
    EXPECT_FLOAT_EQ(gsa.VDOP, 2.1f);
    EXPECT_EQ(gsa.SystemId, MissingValue);
    // An eighteenth field is read as the system ID, 3.
    ExtractGSA("$GNGSA,A,3,04,05,09,11,36,,,,,,,,1.5,1.3,1.0,3*39", gsa);
    EXPECT_EQ(gsa.SystemId, 3);
    EXPECT_FLOAT_EQ(gsa.VDOP, 1.0f);

    GSTRecord gst;
    // The orientation field is a whole number here, so 47.3 is stored as 47.
    ExtractGST("$GPGST,024603.00,3.2,6.6,4.7,47.3,5.8,5.6,22.0*58", gst);
    EXPECT_EQ(gst.Time, "024603.00");
    EXPECT_FLOAT_EQ(gst.RMS, 3.2f);
    EXPECT_FLOAT_EQ(gst.SdSemiMajor, 6.6f);
    EXPECT_FLOAT_EQ(gst.SdSemiMinor, 4.7f);
    EXPECT_EQ(gst.Orientation, 47);
    EXPECT_FLOAT_EQ(gst.SdLatitude, 5.8f);
    EXPECT_FLOAT_EQ(gst.SdLongitude, 5.6f);
    EXPECT_FLOAT_EQ(gst.SdAltitude, 22.0f);

    HDTRecord hdt;
    ExtractHDT("$HEHDT,274.07,T*03", hdt);
    EXPECT_FLOAT_EQ(hdt.Heading, 274.07f);

    ATTRecord att;
    // The proprietary ATT form puts heading, pitch and roll after the second field; anything after
    // roll is ignored.
    ExtractATT("$PFEC,GPatt,123.4,-1.5,2.5,extra,more*00", att);
    EXPECT_FLOAT_EQ(att.Heading, 123.4f);
    EXPECT_FLOAT_EQ(att.Pitch, -1.5f);
    EXPECT_FLOAT_EQ(att.Roll, 2.5f);

    ROTRecord rot;
    ExtractROT("$HEROT,-12.5,A*00", rot);
    EXPECT_FLOAT_EQ(rot.RateOfTurn, -12.5f);
    EXPECT_EQ(rot.Status, 'A');

    VHWRecord vhw;
    ExtractVHW("$VWVHW,10.5,T,11.5,M,5.5,N,10.2,K*00", vhw);
    EXPECT_FLOAT_EQ(vhw.HeadingTrue, 10.5f);
    EXPECT_FLOAT_EQ(vhw.HeadingMagnetic, 11.5f);
    EXPECT_FLOAT_EQ(vhw.SpeedKnots, 5.5f);
    EXPECT_FLOAT_EQ(vhw.SpeedKmh, 10.2f);

    DBTRecord dbt;
    ExtractDBT("$SDDBT,36.1,f,11.0,M,6.0,F*00", dbt);
    EXPECT_FLOAT_EQ(dbt.DepthFeet, 36.1f);
    EXPECT_FLOAT_EQ(dbt.DepthMetres, 11.0f);
    EXPECT_FLOAT_EQ(dbt.DepthFathoms, 6.0f);

    TTMRecord ttm;
    // "07" is read as target number 7. The time and acquisition fields after ReferenceTarget are
    // not checked here.
    ExtractTTM("$RATTM,07,1.5,45.5,T,12.5,180.5,R,0.5,-3.5,N,SHIP,T,REF,123456,A*00", ttm);
    EXPECT_EQ(ttm.TargetNumber, 7);
    EXPECT_FLOAT_EQ(ttm.Distance, 1.5f);
    EXPECT_FLOAT_EQ(ttm.Bearing, 45.5f);
    EXPECT_EQ(ttm.BearingReference, 'T');
    EXPECT_FLOAT_EQ(ttm.Speed, 12.5f);
    EXPECT_FLOAT_EQ(ttm.Course, 180.5f);
    EXPECT_EQ(ttm.CourseReference, 'R');
    EXPECT_FLOAT_EQ(ttm.CPA, 0.5f);
    EXPECT_FLOAT_EQ(ttm.TCPA, -3.5f);
    EXPECT_EQ(ttm.Units, 'N');
    EXPECT_EQ(ttm.TargetName, "SHIP");
    EXPECT_EQ(ttm.TargetStatus, 'T');
    EXPECT_EQ(ttm.ReferenceTarget, "REF");
}

TEST(Parsers, GSVBlocksAndTheLoneSignalIdentifier) {
    GSVRecord r;
    // After count, number and satellites in view come up to four blocks of PRN, elevation, azimuth
    // and SNR, indexed 1 to 4. Blocks absent from the sentence are set to MissingValue, so nothing
    // lingers from an earlier sentence.
    ExtractGSV("$GPGSV,3,1,11,03,03,111,00,04,15,270,00*74", r);
    EXPECT_EQ(r.SentenceCount, 3);
    EXPECT_EQ(r.SentenceNumber, 1);
    EXPECT_EQ(r.SatellitesInView, 11);
    EXPECT_EQ(r.PRN[1], 3);
    EXPECT_EQ(r.Elevation[1], 3);
    EXPECT_EQ(r.Azimuth[1], 111);
    EXPECT_EQ(r.SNR[1], 0);
    EXPECT_EQ(r.PRN[2], 4);
    EXPECT_EQ(r.Azimuth[2], 270);
    for (int i = 3; i <= 4; ++i) {
        EXPECT_EQ(r.PRN[i], MissingValue);
        EXPECT_EQ(r.Elevation[i], MissingValue);
        EXPECT_EQ(r.Azimuth[i], MissingValue);
        EXPECT_EQ(r.SNR[i], MissingValue);
    }
    // The lone "1" after one block is the signal ID, not the start of block 2, so block 2 is
    // cleared.
    ExtractGSV("$GPGSV,1,1,01,07,45,090,40,1*55", r);
    EXPECT_EQ(r.PRN[1], 7);
    EXPECT_EQ(r.PRN[2], MissingValue);
    EXPECT_EQ(r.Elevation[2], MissingValue);
    EXPECT_EQ(r.PRN[3], MissingValue);
    // A real satellite 1 with an elevation stays.
    ExtractGSV("$GPGSV,1,1,01,01,45,090,40*55", r);
    EXPECT_EQ(r.PRN[1], 1);
    // The signal ID after the last whole block is no satellite, whatever its number; without
    // blocks too. Four blocks leave no room for it.
    ExtractGSV("$GAGSV,3,3,10,30,14,215,16,36,08,098,,7*79", r);
    // The block 36,08,098 has an empty SNR and is still a whole block; the 7 after it is the
    // signal ID.
    EXPECT_EQ(r.PRN[2], 36);
    EXPECT_EQ(r.PRN[3], MissingValue);
    // Zero blocks with only a signal ID: every block is cleared.
    ExtractGSV("$GPGSV,1,1,00,8*64", r);
    EXPECT_EQ(r.PRN[1], MissingValue);
    // Four blocks fill every slot, and the trailing 1 is dropped as the signal ID.
    ExtractGSV("$GPGSV,4,4,16,29,46,133,43,44,45,171,45,46,45,191,43,51,43,156,43,1*60", r);
    EXPECT_EQ(r.PRN[4], 51);
    EXPECT_EQ(r.SNR[4], 43);
}

TEST(Parsers, HemispheresAndEmptyPositions) {
    struct Case { const char* lat; const char* hemi; double degrees; };
    // Only an exact upper-case "S" negates. "s", an empty hemisphere and "S " with a trailing
    // space leave the value positive. An empty number with S gives -0.0, which compares equal to
    // 0. "48", with no minutes, reads as 48 whole degrees.
    for (Case c : {Case{"4807.038", "N", 48 + 7.038 / 60}, {"4807.038", "S", -(48 + 7.038 / 60)},
                   {"4807.038", "s", 48 + 7.038 / 60}, {"4807.038", "", 48 + 7.038 / 60},
                   {"4807.038", "S ", 48 + 7.038 / 60}, {"", "S", -0.0}, {"48", "N", 48}})
        EXPECT_DOUBLE_EQ(LatNMEAtoRad(c.lat, c.hemi), c.degrees * kDeg) << c.lat << c.hemi;
    EXPECT_DOUBLE_EQ(LonNMEAtoRad("01131.000", "W"), -(11 + 31.0 / 60) * kDeg);
    EXPECT_DOUBLE_EQ(LonNMEAtoRad("01131.000", "w"), (11 + 31.0 / 60) * kDeg);
    // The converters throw RuntimeError on an unreadable number instead of reporting through a
    // handler.
    EXPECT_THROW(LatNMEAtoRad("489e999", "N"), RuntimeError);
}

TEST(Parsers, ErrorMessageText) {
    // The text joins the error number, the description for that number, the type and the sentence,
    // the sentence unchanged including its line ending. The title is "Error Extract" followed by
    // the type, and no icon is set.
    const Notice n = parserErrorNotice("GGA", 6, "$GPGGA,1*00\r\n");
    EXPECT_EQ(n.text, "Error  6 : Overflow  GGA-message : $GPGGA,1*00\r\n");
    EXPECT_EQ(n.title, "Error ExtractGGA");
    EXPECT_EQ(n.icon, NoticeIcon::None);
    EXPECT_EQ(parserErrorNotice("RMC", 9, "x").text, "Error  9 : Subscript out of range  RMC-message : x");
}

TEST(Checksum, CalcChecksumBodyRules) {
    struct Case { const char* s; const char* expected; };
    // CalcChecksum XORs the bytes after a leading "$" or "!" up to the first "*" or the end, and
    // gives two upper-case hex digits. It gives "XX" when the lead character is absent or nothing
    // lies between it and the "*". Control characters such as "\n" are included.
    const Case cases[] = {
        {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47", "47"},
        {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", "47"},
        {"!AB", "03"},  // 'A' ^ 'B'
        {"$\n", "0A"},  // a one-digit value gets its leading zero
        {"$", "XX"},    {"$*", "XX"},   {"*", "XX"},  {"", "XX"},
        {"$A*B*C", "41"},  // up to the first "*" only
        {"x*A", "XX"},
    };
    for (const Case& c : cases) EXPECT_EQ(CalcChecksum(c.s), c.expected) << c.s;
}

TEST(Checksum, ChecksumOKRules) {
    const std::string good = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";
    // Body whose XOR is 5C: "\" alone.
    struct Case { std::string s; bool ok; };
    // ChecksumOK accepts the sentence alone or followed by exactly "\r\n", and compares against
    // upper-case hex only. It rejects sentences under six characters, text after the digits, and
    // bodies with control bytes even when the XOR matches. Bytes above 127 pass.
    const Case cases[] = {
        {good, true},
        {good + "\r\n", true},
        {good + "\r", false},
        {good + "\n", false},
        {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*48", false},
        {"$ABCD*04", true},
        {"$ABCD*04\r\n", true},
        {"$ABCDE*41", true},
        {"$ABCDE*41x", false},
        {"$ABCDEFGHIJ*0b", false},   // lower case fails
        {"$ABCDEFGHIJ*0B", true},
        {"$AB*0", false},            // fewer than 6 characters
        {"$*XXXX", false},           // nothing to check
        {"$****XX", false},
        {"$AB47", false},            // no "*": everything after "$" including "47"
        // A control character leaves the exclusive-or (NUL) or may match it: damaged either way.
        {std::string("$ABC\0D*04", 9), false},
        {"$ABC\tD*04", false},
        {"$ABC\x7F\x7F" "D*04", false},
        {"$ABC\xE9\xE9" "D*04\r\n", true},  // code page 1252 text
    };
    for (const Case& c : cases) EXPECT_EQ(ChecksumOK(c.s), c.ok) << c.s;
    // 0B is the right value, so the "*0b" case above fails on case alone.
    EXPECT_EQ(CalcChecksum("$ABCDEFGHIJ"), "0B");
}
