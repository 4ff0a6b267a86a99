// The dedicated-font encoders other than Code 128 with automatic sets, each
// against zint's encode of the same symbology and data. zint takes the
// Codabar start and stop letters as part of the data; ours adds them.

#include <string>

#include "bench_support.h"
#include "quenlix/codabar.h"
#include "quenlix/code128.h"
#include "quenlix/code128_fixed.h"
#include "quenlix/code39.h"
#include "quenlix/ean.h"
#include "quenlix/interleaved2of5.h"
#include "quenlix/msi.h"
#include "quenlix/postnet.h"
#include "quenlix/upc.h"

using namespace quenbench;

namespace {

using BufferEncoder = char* (*)(const char*);
using StatusEncoder = long (*)(const char*, char*, long);

// For encoders that return their text. Both sides are named by data.size(), even where zintData is
// longer, because the report pairs them by equal names. The lambda copies data, as it runs long
// after this function has returned.
void buffer_pair(const std::string& name, BufferEncoder encode, const std::string& data, ZintCase zint,
                 const std::string& zintData)
{
    register_ours(name, data.size(), [encode, data] { return encode(data.c_str()); });
    register_zint(name, data.size(), zint, zintData);
}

void status_pair(const std::string& name, StatusEncoder encode, const std::string& data, ZintCase zint,
                 const std::string& zintData)
{
    // The buffer lives inside the lambda, so its zero fill stays out of the timed loop; mutable
    // lets encode write to it. The first byte is handed back as the value the optimiser must keep.
    register_ours(name, data.size(), [encode, data, buffer = ZeroBuffer<kDedicatedBuffer>()]() mutable {
        encode(data.c_str(), buffer.data(), 0);
        return buffer.bytes[0];
    });
    register_zint(name, data.size(), zint, zintData);
}

// For symbologies where zint takes exactly the data our encoder takes.
void status_pair(const std::string& name, StatusEncoder encode, const std::string& data, ZintCase zint)
{
    status_pair(name, encode, data, zint, data);
}

// The initialiser runs for its side effect: it registers the cases during static initialisation,
// before main runs the benchmarks. Nothing reads the bool.
[[maybe_unused]] const bool registered = [] {
    for (const std::size_t n : {15, 50}) {
        buffer_pair("Code128HR", Code128HR, sample_text(n), {BARCODE_CODE128}, sample_text(n));
        buffer_pair("Code128a", Code128a, upper_text(n), {BARCODE_CODE128}, upper_text(n));
        buffer_pair("Code128b", Code128b, sample_text(n), {BARCODE_CODE128B}, sample_text(n));
        // Set C packs two digits to a symbol character, so n + 1 gives an even case, 16 digits,
        // and an odd one, 51. The results are named by these lengths, not by 15 and 50.
        buffer_pair("Code128c", Code128c, digit_text(n + 1), {BARCODE_CODE128}, digit_text(n + 1));
        buffer_pair("I2of5", Interleaved2of5, digit_text(n + 1), {BARCODE_C25INTER}, digit_text(n + 1));
        // Here n digits are enough: the check digit brings them to 16 and 51, the lengths of the
        // plain case above. The 1 makes zint add its check digit too.
        buffer_pair("I2of5Mod10", Interleaved2of5Mod10, digit_text(n), {BARCODE_C25INTER, 1}, digit_text(n));
        status_pair("Code39", Quenlix_Code39, upper_text(n), {BARCODE_CODE39});
        status_pair("Code39Mod43", Quenlix_Code39Mod43, upper_text(n), {BARCODE_CODE39, 1});
    }
    // zint gets 18 and 50 characters with the A and B, yet both sides are named by 16 and 48.
    for (const std::string& data : {codabar_text(kCodabarDataSize), codabar_text(3 * kCodabarDataSize)})
        buffer_pair("Codabar", Codabar, data, {BARCODE_CODABAR}, "A" + data + "B");
    for (const std::size_t n : {10, 30})
        status_pair("MSI", Quenlix_MSI, digit_text(n), {BARCODE_MSI_PLESSEY, 1});
    status_pair("Postnet", Quenlix_Postnet, "12345678901", {BARCODE_POSTNET});
    // Seven digits leave the eighth, the check digit, to the encoder; zint picks EAN-8 or EAN-13
    // by the length of the data.
    status_pair("EAN8", Quenlix_EAN8, "1234567", {BARCODE_EANX});
    // The add-ons after the plus sign make lengths of 12, 15 and 18, so the three cases get
    // distinct names.
    for (const std::string data : {"123456789012", "123456789012+12", "123456789012+12345"})
        status_pair("EAN13", Quenlix_EAN13, data, {BARCODE_EANX});
    for (const std::string data : {"01234567890", "01234567890+12345"})
        status_pair("UPCa", Quenlix_UPCa, data, {BARCODE_UPCA});
    status_pair("UPCe", Quenlix_UPCe, "0123456", {BARCODE_UPCE});
    return true;
}();

}  // namespace
