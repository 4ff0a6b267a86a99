// USPS's reference set of Intelligent Mail encodings (data/usps-imb-encoder-
// cases.csv): row, tracking code, routing code, bars (F full, A ascender,
// D descender, T tracker), status ("00" for a successful encoding) and a
// message.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace quen::test {

struct UspsCase {
    std::string row;
    std::string tracking;
    std::string routing;
    std::string bars;
    std::string status;

    bool encodes() const { return status == "00"; }
    // Both fields as one parameter, a dash between them as on a mail piece.
    std::string parameter() const { return routing.empty() ? tracking : tracking + "-" + routing; }
};

inline std::filesystem::path usps_cases_file()
{
    return std::filesystem::path(__FILE__).parent_path() / "data" / "usps-imb-encoder-cases.csv";
}

inline std::vector<std::string> csv_fields(const std::string& line)
{
    std::vector<std::string> fields(1);
    for (const char c : line) {
        if (c == ',')
            fields.emplace_back();
        else if (c != '\r')
            fields.back() += c;
    }
    return fields;
}

// Every row of the file, in order; nothing when it cannot be read.
inline std::vector<UspsCase> read_usps_cases()
{
    std::vector<UspsCase> cases;
    std::ifstream in(usps_cases_file(), std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        const auto f = csv_fields(line);
        if (f.size() >= 5)
            cases.push_back({f[0], f[1], f[2], f[3], f[4]});
    }
    return cases;
}

}  // namespace quen::test
