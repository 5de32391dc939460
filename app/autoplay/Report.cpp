/*
 * Turns the results of two bot runs, the good line and the careless one, into a single HTML page
 * and writes it to disk. WriteReport opens the file and streams in the string that ReportHtml
 * builds; ReportHtml pairs the two lists by index, first for the rows of the table and then for
 * one chart per level. Either list may be the shorter one, so a missing result travels as a null
 * pointer, which the helpers turn into blank cells or a left-out curve.
 */
#include "app/autoplay/Report.h"

#include "engine/core/Errors.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>

namespace app::autoplay {
namespace {

constexpr const char* GOOD_COLOUR = "#1f77b4";
constexpr const char* CARELESS_COLOUR = "#d62728";

// Goes through the input once and appends to a separate string, so the ampersand of an inserted
// entity is never escaped again: "a<b" becomes "a&lt;b". Level labels and names pass through here
// before they enter the markup.
std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// A missing result still yields four cells, matching the four columns under each line's heading,
// so the cells after it stay in their columns. The word "won" or "lost" serves both as the text
// and as the CSS class that colours it.
std::string Cells(const LevelResult* r) {
    if (!r) return "<td></td><td></td><td></td><td></td>";
    return fmt::format("<td class=\"{0}\">{0}</td><td>{1}</td><td>{2}/{3}</td><td>{4:.1f}</td>", r->won ? "won" : "lost", r->balls,
                       r->pinsKnocked, r->pinsAll, r->gameSeconds);
}

// "x,y x,y ..." of a trace on the chart's scale.
std::string Points(const LevelResult& r, float seconds, int balls, float w, float h, float pad) {
    std::string out;
    // SVG's y grows downwards, so the count is subtracted from the bottom edge. On a 420 by 180
    // chart with a pad of 28, a sample at 5 of 10 seconds with 5 of 10 balls lands at 210.0,90.0.
    for (const auto& [t, n] : r.trace)
        out += fmt::format("{:.1f},{:.1f} ", pad + t / seconds * (w - 2 * pad), h - pad - static_cast<float>(n) / balls * (h - 2 * pad));
    return out;
}

std::string Chart(const LevelResult* good, const LevelResult* careless) {
    constexpr float W = 420, H = 180, PAD = 28;
    // The largest time and count of both traces set one shared scale, so the two curves can be
    // compared directly. Starting at 1 second and 10 balls keeps the divisions in Points away from
    // zero when the traces are empty or hold only zeros.
    float seconds = 1;
    int balls = 10;
    for (const LevelResult* r : {good, careless})
        if (r)
            for (const auto& [t, n] : r->trace) seconds = std::max(seconds, t), balls = std::max(balls, n);
    std::string svg = fmt::format("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" viewBox=\"0 0 {0} {1}\">", W, H);
    svg += fmt::format("<rect x=\"{0}\" y=\"{0}\" width=\"{1}\" height=\"{2}\" fill=\"#fafafa\" stroke=\"#bbb\"/>", PAD, W - 2 * PAD,
                       H - 2 * PAD);
    svg += fmt::format("<text x=\"{}\" y=\"{}\" font-size=\"10\" text-anchor=\"end\">{}</text>", PAD - 3, PAD + 4, balls);
    svg += fmt::format("<text x=\"{}\" y=\"{}\" font-size=\"10\" text-anchor=\"end\">0</text>", PAD - 3, H - PAD);
    svg += fmt::format("<text x=\"{}\" y=\"{}\" font-size=\"10\" text-anchor=\"end\">{:.0f} s</text>", W - PAD, H - PAD + 13, seconds);
    for (const auto& [r, colour] : {std::pair{good, GOOD_COLOUR}, std::pair{careless, CARELESS_COLOUR}})
        if (r)
            svg += fmt::format("<polyline fill=\"none\" stroke=\"{}\" stroke-width=\"1.8\" points=\"{}\"/>", colour,
                               Points(*r, seconds, balls, W, H, PAD));
    return svg + "</svg>";
}

} // namespace

std::string ReportHtml(const std::vector<LevelResult>& good, const std::vector<LevelResult>& careless) {
    // The longer list sets the number of rows, so in both loops below at least one of the two
    // results exists for each index.
    const std::size_t n = std::max(good.size(), careless.size());
    auto at = [](const std::vector<LevelResult>& v, std::size_t i) { return i < v.size() ? &v[i] : nullptr; };
    // The style sheet is a plain literal that does not go through fmt::format, so its braces stay
    // single.
    std::string html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Swarm Bowl: balance report</title><style>"
                       "body{font-family:sans-serif;margin:2em;color:#222}table{border-collapse:collapse}"
                       "td,th{border:1px solid #ccc;padding:3px 8px;text-align:right}th{background:#eee}"
                       ".won{color:#2a7a2a}.lost{color:#b22}.level{display:inline-block;margin:0 1.5em 1.5em 0}"
                       "</style></head><body>\n<h1>Swarm Bowl: balance report</h1>\n";
    int goodWins = 0, carelessWins = 0;
    for (const auto& r : good) goodWins += r.won;
    for (const auto& r : careless) carelessWins += r.won;
    html += fmt::format("<p>{} levels. The good line won {}, the careless line (straight ahead) won {}. Balls are counted when the "
                        "first ball reaches the finish; pins are the giant pins knocked.</p>\n",
                        n, goodWins, carelessWins);
    html += fmt::format("<p><span style=\"color:{}\">&#9632; good line</span> &nbsp; <span style=\"color:{}\">&#9632; careless "
                        "line</span></p>\n",
                        GOOD_COLOUR, CARELESS_COLOUR);
    html += "<table><tr><th rowspan=\"2\">level</th><th rowspan=\"2\">name</th><th colspan=\"4\">good line</th><th colspan=\"4\">careless "
            "line</th></tr>\n<tr><th>end</th><th>balls</th><th>pins</th><th>s</th><th>end</th><th>balls</th><th>pins</th><th>s</th></tr>\n";
    for (std::size_t i = 0; i < n; ++i) {
        const LevelResult* g = at(good, i);
        const LevelResult* c = at(careless, i);
        // Label and name come from whichever result exists, the good line's first. Dereferencing c
        // is valid here because g is null only when i lies past the end of the good list.
        const LevelResult& any = g ? *g : *c;
        html += fmt::format("<tr><td>{}</td><td style=\"text-align:left\">{}</td>{}{}</tr>\n", Escape(any.Label()), Escape(any.name), Cells(g),
                            Cells(c));
    }
    html += "</table>\n<h2>Ball count over the level's time</h2>\n";
    for (std::size_t i = 0; i < n; ++i) {
        const LevelResult* g = at(good, i);
        const LevelResult* c = at(careless, i);
        const LevelResult& any = g ? *g : *c;
        html += fmt::format("<div class=\"level\"><h3>{} {}</h3>{}</div>\n", Escape(any.Label()), Escape(any.name), Chart(g, c));
    }
    return html + "</body></html>\n";
}

void WriteReport(const std::string& path, const std::vector<LevelResult>& good, const std::vector<LevelResult>& careless) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) throw engine::EngineError("autoplay: cannot write the report " + path);
    file << ReportHtml(good, careless);
    // Output may sit in the stream's buffer until now, so a full disk can show up only at the
    // flush. Leaving it to the destructor would lose that error.
    if (!file.flush()) throw engine::EngineError("autoplay: cannot write the report " + path);
}

} // namespace app::autoplay
