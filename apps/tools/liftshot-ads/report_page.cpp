/*
 * Joins fixed text, the charting library, the simulation's figures and an escaped body into one
 * HTML string. chartData reduces the tally to small arrays, which reportPage writes as a script
 * variable named report; the page's own script turns that variable into a table and charts once
 * the browser has loaded the body. The order of the pieces matters, because some leave an element
 * open that a later one closes.
 */
#include "apps/tools/liftshot-ads/report_page.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace liftshot::embedded {
// A const object at namespace scope is local to its source file unless declared extern, so the
// keyword has to stay.
extern const char* const kChartLibrary;
}

namespace liftshot::tools {
namespace {

constexpr int kSpacingBinSeconds = 10;
constexpr int kSpacingBins = 30;  // the last bin holds every longer gap

// Works in a single pass, so the ampersands it writes are not escaped again. Single quotes pass
// through: the result suits element text and double-quoted attributes, not single-quoted ones.
std::string htmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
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

// A <script> element ends at the first "</script", in any case; inside the string literals where
// JSON and the library can hold it, "<\/script" means the same.
std::string scriptSafe(const std::string& text) {
    // The search runs on a lower-case copy while the output is cut from the original, which keeps
    // its case. Lowering byte by byte keeps the length, so a position in one is valid in the
    // other.
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string out;
    size_t from = 0;
    for (size_t at = lower.find("</script"); at != std::string::npos; at = lower.find("</script", at + 1)) {
        // Copies up to and including the less-than sign, adds the backslash, then resumes at the
        // slash. With a match at 5 and from at 0, bytes 0 to 5 go out and from becomes 6.
        out.append(text, from, at + 1 - from);
        out += '\\';
        from = at + 1;
    }
    out.append(text, from);
    return out;
}

// Sessions by their count of impressions: index k holds the sessions with k.
std::vector<int> sessionsByCount(const std::vector<int>& perSession) {
    // {0, 2, 2} gives three bins: 1, 0 and 2. An empty list still gives one bin, holding zero.
    // Counts index the bins directly, so they must not be negative.
    const int most = perSession.empty() ? 0 : *std::max_element(perSession.begin(), perSession.end());
    std::vector<int> bins(static_cast<size_t>(most) + 1, 0);
    for (int n : perSession) ++bins[static_cast<size_t>(n)];
    return bins;
}

std::vector<int> spacingHistogram(const std::vector<double>& seconds) {
    std::vector<int> bins(kSpacingBins, 0);
    // The quotient is cut to a whole number, then held within 0 to 29: 47.5 s falls in bin 4, 1000
    // s in bin 29. Without the clamp a long gap would write past the vector.
    for (double s : seconds)
        ++bins[static_cast<size_t>(std::clamp(static_cast<int>(s / kSpacingBinSeconds), 0, kSpacingBins - 1))];
    return bins;
}

// kPageScript reads the property names written here, so the two must change together. ordered_json
// keeps insertion order, so the charts list the formats in the order of kFormatNames.
nlohmann::ordered_json chartData(const nlohmann::ordered_json& summary, const SimulationTally& tally, int players) {
    nlohmann::ordered_json data;
    data["summary"] = summary;
    nlohmann::ordered_json perDay = nlohmann::ordered_json::object();
    nlohmann::ordered_json perSession = nlohmann::ordered_json::object();
    for (int f = 0; f < kFormatCount; ++f) {
        nlohmann::ordered_json days = nlohmann::ordered_json::array();
        // A day's total becomes a mean per player: 12 impressions among 8 players give 1.5. With
        // zero players the quotient would be infinite or NaN, which the JSON library writes as
        // null.
        for (double total : tally.perDay[f]) days.push_back(total / players);
        perDay[kFormatNames[f]] = days;
        perSession[kFormatNames[f]] = sessionsByCount(tally.perSession[f]);
    }
    data["perDay"] = perDay;
    data["perSession"] = perSession;
    data["spacingBinSeconds"] = kSpacingBinSeconds;
    data["spacing"] = {{"interstitial", spacingHistogram(tally.spacingSeconds[kInterstitial])},
                       {"rewarded", spacingHistogram(tally.spacingSeconds[kRewarded])}};
    return data;
}

// Ends inside an opened script element, so script text must follow it. The error hooks sit in an
// earlier element and are therefore in place before the library runs.
const char* const kPageHead = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Liftshot ad policy simulation</title>
<style>
body { font: 14px/1.4 sans-serif; margin: 24px; color: #222; max-width: 1100px; }
h1 { font-size: 22px; } h2 { font-size: 17px; margin-top: 28px; }
table { border-collapse: collapse; } td, th { border: 1px solid #ccc; padding: 3px 8px; text-align: right; }
th:first-child, td:first-child { text-align: left; }
pre { background: #f4f4f4; padding: 8px; max-height: 320px; overflow: auto; font-size: 12px; }
.charts { display: grid; grid-template-columns: 1fr 1fr; gap: 24px; }
.chart { position: relative; height: 300px; }
.note { color: #775; }
</style>
<script>
// Script errors are kept where a test (and a reader) can see them.
window.reportErrors = [];
window.addEventListener('error', function (e) { window.reportErrors.push(String(e.message)); });
(function () {
  var error = console.error;
  console.error = function () { window.reportErrors.push(Array.prototype.join.call(arguments, ' ')); error.apply(console, arguments); };
})();
</script>
<script>
)";

// Continues the script element that declares report, then closes it and the head. The work waits
// for the load event because the table and canvases come later in the document. Formats can have
// session arrays of different lengths, so the labels run to the longest. The data attributes are
// set after the try block, so a chart that fails still leaves a count and a message.
const char* const kPageScript = R"(
function formatTable(summary) {
  var rows = '<tr><th>format</th><th>mean</th><th>p50</th><th>p90</th><th>max</th><th>min spacing (s)</th><th>median spacing (s)</th></tr>';
  Object.keys(summary.formats).forEach(function (name) {
    var f = summary.formats[name], d = f.perPlayerDay;
    var spacing = function (v) { return v === undefined ? '' : (v === null ? '-' : v); };
    rows += '<tr><td>' + name + '</td><td>' + d.mean + '</td><td>' + d.p50 + '</td><td>' + d.p90 + '</td><td>' + d.max +
            '</td><td>' + spacing(f.minSpacingSeconds) + '</td><td>' + spacing(f.medianSpacingSeconds) + '</td></tr>';
  });
  var r = summary.revenuePerPlayerDay;
  rows += '<tr><td>revenue (USD)</td><td>' + r.mean + '</td><td>' + r.p50 + '</td><td>' + r.p90 + '</td><td>' + r.max + '</td><td></td><td></td></tr>';
  document.getElementById('figures').innerHTML = rows;
}

function draw() {
  var colours = { interstitial: '#3b6fb6', rewarded: '#d9822b', banner: '#6a9f4a', appOpen: '#9b59b6' };
  var common = { animation: false, responsive: true, maintainAspectRatio: false };
  // Formats that showed nothing (banner and app-open ads today) stay out of the charts; the
  // table and the note above them say so.
  var formats = Object.keys(report.perDay).filter(function (f) { return report.summary.formats[f].perPlayerDay.max > 0; });
  if (formats.length === 0) formats = ['interstitial', 'rewarded'];
  var days = report.perDay.interstitial.map(function (_, i) { return 'day ' + (i + 1); });
  new Chart(document.getElementById('chart-per-day'), {
    type: 'bar', options: Object.assign({ plugins: { title: { display: true, text: 'Impressions per player, by day' } } }, common),
    data: { labels: days, datasets: formats.map(function (f) { return { label: f, data: report.perDay[f], backgroundColor: colours[f] }; }) }
  });
  var most = Math.max.apply(null, formats.map(function (f) { return report.perSession[f].length; }));
  var counts = []; for (var k = 0; k < most; ++k) counts.push(String(k));
  new Chart(document.getElementById('chart-per-session'), {
    type: 'bar', options: Object.assign({ plugins: { title: { display: true, text: 'App sessions by impressions in the session' } } }, common),
    data: { labels: counts, datasets: formats.map(function (f) { return { label: f, data: report.perSession[f], backgroundColor: colours[f] }; }) }
  });
  var bin = report.spacingBinSeconds, bins = report.spacing.interstitial.length, edges = [];
  for (var b = 0; b < bins; ++b) edges.push(b === bins - 1 ? (b * bin) + ' s +' : (b * bin) + '-' + ((b + 1) * bin) + ' s');
  new Chart(document.getElementById('chart-spacing'), {
    type: 'bar', options: Object.assign({ plugins: { title: { display: true, text: 'Spacing: from an ad\'s close to the next ad of its format' } } }, common),
    data: { labels: edges, datasets: ['interstitial', 'rewarded'].map(function (f) { return { label: f, data: report.spacing[f], backgroundColor: colours[f] }; }) }
  });
  var caps = report.summary.capsHit;
  new Chart(document.getElementById('chart-caps'), {
    type: 'bar', options: Object.assign({ indexAxis: 'y', plugins: { legend: { display: false }, title: { display: true, text: 'Show requests stopped, by cap' } } }, common),
    data: { labels: Object.keys(caps), datasets: [{ label: 'stopped', data: Object.values(caps), backgroundColor: '#b64b3b' }] }
  });
}

window.addEventListener('load', function () {
  try {
    formatTable(report.summary);
    draw();
  } catch (e) {
    window.reportErrors.push(String(e));
  }
  var drawn = Array.prototype.filter.call(document.querySelectorAll('canvas'), function (c) { return Chart.getChart(c); });
  document.body.setAttribute('data-charts-rendered', String(drawn.length));
  document.body.setAttribute('data-errors', window.reportErrors.join(' | '));
});
</script>
</head>
)";

}  // namespace

// reportPage does not ask this itself; a caller should check first and show reportPageMissing when
// the answer is no.
bool reportPageAvailable() { return std::strlen(embedded::kChartLibrary) > 0; }

std::string reportPageMissing() {
    return "the report page's charting library was not built in (scripts/install-deps.sh installs chart.js from the "
           "npm registry into apps/tools/liftshot-ads/report; then build again)";
}

std::string reportPage(const nlohmann::ordered_json& summary, const SimulationTally& tally, const SimulationInput& input) {
    std::string page = kPageHead;
    page += scriptSafe(embedded::kChartLibrary);
    page += "\n</script>\n<script>\nvar report = ";
    // Compact JSON is also a valid script expression, so it can be assigned as it stands. It needs
    // scriptSafe because a string in it may hold a closing script tag. dump throws on invalid
    // UTF-8.
    page += scriptSafe(chartData(summary, tally, input.players).dump());
    page += ";\n";
    page += kPageScript;
    page += "<body>\n<h1>Ad policy simulation: " + htmlEscaped(input.country) + "</h1>\n<p>" +
            htmlEscaped(input.remoteConfig) + ": " + std::to_string(input.players) + " players, " +
            std::to_string(input.days) + " days, seed " + std::to_string(input.seed) + "; " +
            std::to_string(tally.sessions) + " app sessions, " + std::to_string(tally.attempts) +
            " level attempts.</p>\n";
    page += "<p class=\"note\">App-open counts the plug-in's own app-open ad; an interstitial shown at an "
            "app-open moment counts as an interstitial.</p>\n";
    page += "<h2>Impressions per player-day</h2>\n<table id=\"figures\"></table>\n";
    page += "<h2>Charts</h2>\n<div class=\"charts\">\n";
    // draw looks up these ids, and the load handler counts the canvases that carry a chart, so a
    // fully drawn page reports 4.
    for (const char* id : {"chart-per-day", "chart-per-session", "chart-spacing", "chart-caps"})
        page += std::string("<div class=\"chart\"><canvas id=\"") + id + "\"></canvas></div>\n";
    // summary is const here, so operator[] cannot add a missing key: record must already be
    // present.
    page += "</div>\n<h2>The record in force</h2>\n<pre>" + htmlEscaped(summary["record"].dump(2)) + "</pre>\n";
    page += "</body>\n</html>\n";
    return page;
}

}  // namespace liftshot::tools
