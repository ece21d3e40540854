/*
 * Renders one snapshot of a race as three JSON documents and two variants of an HTML page. The
 * JSON is first rendered with version 0 and hashed, then everything is rendered with that hash as
 * its version, so equal contents give equal versions. The page arrives complete; its script
 * compares versions and, on a difference, reads the standings and heats JSON and rebuilds the
 * sections in the browser. The C++ table code and the script therefore build the same tables
 * twice, and JSON keys, element ids and CSS classes must stay the same on both sides.
 */
#include "live/LiveDocuments.h"

#include <sstream>

#include "common/Texts.h"
#include "kel/KelHtml.h"
#include "live/LiveTexts.h"
#include "racetool/Json.h"
#include "racetool/StandingsJson.h"

namespace zelta {

namespace {

// Writes a heat as one JSON value, so the caller must have just written a key or be inside an
// array. Planned and flown heats have the same members; a reader looks at "stored" to tell whether
// finish, time, cuts and points are to be shown.
void WriteHeat(JsonWriter& w, const LiveHeat& h) {
  w.BeginObject();
  w.IntField("round", h.round);
  w.IntField("heat", h.heat);
  w.StringField("id", h.id);
  // Flags are written as the numbers 0 and 1, which the script can test directly as false and
  // true.
  w.IntField("stored", h.stored ? 1 : 0);
  w.Key("lanes");
  w.BeginArray();
  for (const LiveLane& l : h.lanes) {
    w.BeginObject();
    w.IntField("lane", l.lane);
    w.StringField("colour", l.colour);
    w.IntField("pilot", l.pilot);
    w.StringField("name", l.name);
    w.IntField("channel", l.channel);
    w.IntField("finish", l.finish);
    w.StringField("time", l.time);
    w.IntField("cuts", l.cuts);
    w.IntField("points", l.points);
    w.StringField("result", l.result);
    w.StringField("text", l.text);
    w.EndObject();
  }
  w.EndArray();
  w.EndObject();
}

// The page's script does not fetch this document, but its text enters the version hash. A change
// of the title, the finished flag or the count of stored heats thus gives a new version even when
// standings and heats stay the same.
std::string RaceJson(const LiveSnapshot& s, uint64_t version) {
  std::ostringstream out;
  JsonWriter w(out);
  w.BeginObject();
  w.IntField("version", static_cast<int64_t>(version));
  w.StringField("title", s.title);
  w.IntField("finished", s.finished ? 1 : 0);
  w.Key("classes");
  w.BeginArray();
  for (const LiveClass& c : s.classes) {
    w.BeginObject();
    w.IntField("class", c.classIndex);
    w.StringField("name", c.name);
    // The number of pilots is the number of standings rows, so a pilot without a row is not
    // counted.
    w.IntField("pilots", static_cast<int64_t>(c.standings.size()));
    w.IntField("heats", c.heats);
    w.IntField("heatsStored", c.heatsStored);
    w.EndObject();
  }
  w.EndArray();
  w.EndObject();
  w.Finish();
  return out.str();
}

std::string StandingsJson(const LiveSnapshot& s, uint64_t version) {
  std::ostringstream out;
  JsonWriter w(out);
  w.BeginObject();
  w.IntField("version", static_cast<int64_t>(version));
  WriteStandingsMembers(w, s.standings, s.finishOrder);
  w.Key("classes");
  w.BeginArray();
  for (const LiveClass& c : s.classes) {
    w.BeginObject();
    w.IntField("class", c.classIndex);
    w.StringField("name", c.name);
    w.Key("rows");
    w.BeginArray();
    for (const LiveStandingRow& r : c.standings) {
      w.BeginObject();
      w.IntField("place", r.place);
      w.IntField("pilot", r.pilot);
      w.StringField("name", r.name);
      w.StringField("points", r.points);
      w.StringField("lowTime", r.lowTime);
      w.IntField("tie", r.tie ? 1 : 0);
      w.EndObject();
    }
    w.EndArray();
    w.EndObject();
  }
  w.EndArray();
  w.EndObject();
  w.Finish();
  return out.str();
}

// Lists the classes in snapshot order, as StandingsJson does. The script pairs the two documents
// by array position and not by class number, so leaving out or sorting classes in one of them
// would put heats under the wrong class.
std::string HeatsJson(const LiveSnapshot& s, uint64_t version) {
  std::ostringstream out;
  JsonWriter w(out);
  w.BeginObject();
  w.IntField("version", static_cast<int64_t>(version));
  w.Key("classes");
  w.BeginArray();
  for (const LiveClass& c : s.classes) {
    w.BeginObject();
    w.IntField("class", c.classIndex);
    w.StringField("name", c.name);
    w.Key("lastHeat");
    // The key is already written and needs a value, so a class without a flown heat gets null. The
    // script tests for it and shows the "noHeatFlown" caption instead of a table.
    if (c.lastHeat)
      WriteHeat(w, *c.lastHeat);
    else
      w.Null();
    w.Key("nextHeats");
    w.BeginArray();
    for (const LiveHeat& h : c.nextHeats) WriteHeat(w, h);
    w.EndArray();
    w.EndObject();
  }
  w.EndArray();
  w.EndObject();
  w.Finish();
  return out.str();
}

// 64-bit FNV-1a, cut to 53 bits.
uint64_t ContentVersion(const std::string& a, const std::string& b, const std::string& c) {
  // Each byte is XORed in and the product wraps modulo 2^64, so the order of the bytes matters as
  // well as their values. The hash detects changes; it gives no order, and a later version can be
  // the smaller number.
  uint64_t h = 0xcbf29ce484222325ULL;
  for (const std::string* s : {&a, &b, &c}) {
    for (unsigned char ch : *s) {
      h ^= ch;
      h *= 0x100000001b3ULL;
    }
    // The byte 0xff does not occur in valid UTF-8, so the separator cannot be mistaken for text.
    h ^= 0xff;  // keeps "ab"+"c" apart from "a"+"bc"
    h *= 0x100000001b3ULL;
  }
  // JavaScript numbers are doubles, exact for integers up to 2^53. A wider version would be
  // rounded when the page reads it and would go back altered in the "since" parameter of the
  // events request.
  h &= (uint64_t{1} << 53) - 1;
  // Zero becomes 1, so a published version differs from the 0 used while hashing.
  return h == 0 ? 1 : h;
}

// Names, colours, results and other race texts go through here on their way into markup; numbers
// are added directly. A new text column needs the same call.
std::string Esc(const std::string& s) { return KelHtmlEscape(s); }

std::string T(int id) { return Esc(Text(id)); }

// The page's captions for its script, as JSON inside a script element: "</"
// is written "<\/" so that no text can end the element.
std::string TextsJson() {
  // The keys are the property names the script reads from its T object, such as T.lowTime. A key
  // renamed here alone leaves a blank heading, and without "heat" the script stops with an error
  // at T.heat.replace.
  const std::pair<const char*, int> texts[] = {{"standings", live_text::kStandings},
                                               {"lastHeat", live_text::kLastHeat},
                                               {"nextHeats", live_text::kNextHeats},
                                               {"place", live_text::kPlace},
                                               {"pilot", live_text::kPilot},
                                               {"points", live_text::kPoints},
                                               {"lowTime", live_text::kLowTime},
                                               {"lane", live_text::kLane},
                                               {"finish", live_text::kFinish},
                                               {"time", live_text::kTime},
                                               {"cuts", live_text::kCuts},
                                               {"channel", live_text::kChannel},
                                               {"heat", live_text::kHeat},
                                               {"noHeatFlown", live_text::kNoHeatFlown},
                                               {"noHeatsLeft", live_text::kNoHeatsLeft},
                                               {"noClass", live_text::kNoClass},
                                               {"finished", live_text::kRaceFinished},
                                               {"following", live_text::kFollowing},
                                               {"lost", live_text::kConnectionLost}};
  std::string json = "{";
  for (const auto& [key, id] : texts) {
    // The string starts as "{", so a length above 1 means that an entry has been written and a
    // comma is due.
    if (json.size() > 1) json += ",";
    json += JsonQuote(key) + ":" + JsonQuote(Text(id));
  }
  json += "}";
  std::string safe;
  for (size_t i = 0; i < json.size(); ++i) {
    // JSON reads "\/" as a plain slash, so the caption "a</b" is sent as "a<\/b" and parsed back
    // unchanged. HTML escaping would not do here: a script element's content is not
    // entity-decoded, and "&amp;" would appear literally.
    if (json[i] == '<' && i + 1 < json.size() && json[i + 1] == '/') {
      safe += "<\\/";
      ++i;
    } else {
      safe += json[i];
    }
  }
  return safe;
}

// Appends one heat's table: results for a stored heat, otherwise just who flies on which lane and
// channel. The script's heat() builds the same columns in the same order, so a column changed here
// must change there too, or the table alters at the first refresh.
void HeatTable(std::string& o, const LiveHeat& h) {
  if (h.stored) {
    o += "<table class=\"heat\"><thead><tr><th>" + T(live_text::kLane) + "</th><th>" + T(live_text::kPilot) +
         "</th><th>" + T(live_text::kFinish) + "</th><th>" + T(live_text::kTime) + "</th><th>" +
         T(live_text::kCuts) + "</th><th>" + T(live_text::kPoints) + "</th></tr></thead><tbody>";
    for (const LiveLane& l : h.lanes) {
      // Lane 2 with the colour "Blue" becomes a cell of class "lane l2" with the text "2 Blue".
      // The style sheet colours l1 to l4; another lane number keeps the normal text colour. A
      // result text, when present, takes the place of the finish number.
      o += "<tr><td class=\"lane l" + std::to_string(l.lane) + "\">" + std::to_string(l.lane) + " " +
           Esc(l.colour) + "</td><td>" + Esc(l.name) + "</td><td>" +
           (l.result.empty() ? std::to_string(l.finish) : Esc(l.result)) + "</td><td>" + Esc(l.time) +
           "</td><td>" + std::to_string(l.cuts) + "</td><td>" + std::to_string(l.points) + "</td></tr>";
    }
  } else {
    o += "<table class=\"heat\"><thead><tr><th>" + T(live_text::kLane) + "</th><th>" + T(live_text::kPilot) +
         "</th><th>" + T(live_text::kChannel) + "</th></tr></thead><tbody>";
    for (const LiveLane& l : h.lanes) {
      o += "<tr><td class=\"lane l" + std::to_string(l.lane) + "\">" + std::to_string(l.lane) + " " +
           Esc(l.colour) + "</td><td>" + Esc(l.name) + "</td><td>" + std::to_string(l.channel) + "</td></tr>";
    }
  }
  o += "</tbody></table>";
}

// The section's id is "c" and the class number, so class 2 has the id "c2" and the link "#c2". The
// script's show() matches the two to hide the other sections and mark the chosen link.
void ClassSection(std::string& o, const LiveClass& c) {
  o += "<section class=\"class\" id=\"c" + std::to_string(c.classIndex) + "\"><h2>" + Esc(c.name) + "</h2>";
  o += "<h3>" + T(live_text::kStandings) + "</h3><table class=\"standings\"><thead><tr><th>" +
       T(live_text::kPlace) + "</th><th>" + T(live_text::kPilot) + "</th><th>" + T(live_text::kPoints) +
       "</th><th>" + T(live_text::kLowTime) + "</th></tr></thead><tbody>";
  for (const LiveStandingRow& r : c.standings) {
    // The style sheet adds the " =" of a tie after the row's first cell, so the place has to stay
    // the first column.
    o += std::string(r.tie ? "<tr class=\"tie\">" : "<tr>") + "<td>" + std::to_string(r.place) + "</td><td>" +
         Esc(r.name) + "</td><td>" + Esc(r.points) + "</td><td>" + Esc(r.lowTime) + "</td></tr>";
  }
  o += "</tbody></table>";
  o += "<h3>" + T(live_text::kLastHeat) + "</h3>";
  if (c.lastHeat) {
    // Escaping comes after the id has been filled in, so that it covers the caption and the id
    // together. T() would escape the caption alone.
    o += "<h4>" + Esc(FormatText(live_text::kHeat, c.lastHeat->id.c_str())) + "</h4>";
    HeatTable(o, *c.lastHeat);
  } else {
    o += "<p>" + T(live_text::kNoHeatFlown) + "</p>";
  }
  o += "<h3>" + T(live_text::kNextHeats) + "</h3>";
  // The loop below does nothing for an empty list, so the caption and the tables exclude each
  // other.
  if (c.nextHeats.empty()) o += "<p>" + T(live_text::kNoHeatsLeft) + "</p>";
  for (const LiveHeat& h : c.nextHeats) {
    o += "<h4>" + Esc(FormatText(live_text::kHeat, h.id.c_str())) + "</h4>";
    HeatTable(o, h);
  }
  o += "</section>";
}

// Goes into the style element unescaped, so it must not contain a closing style tag. The classes
// "on" and "tie" are also set by the script.
const char kStyle[] =
    "body{margin:0;font-family:sans-serif;background:#111;color:#eee;font-size:17px}"
    "header{padding:8px 12px;background:#222}h1{font-size:1.3em;margin:0}"
    "#status{margin:2px 0 0;color:#aaa;font-size:.85em}"
    "nav{display:flex;gap:6px;padding:8px 12px;flex-wrap:wrap}"
    "nav a{color:#fff;background:#335;padding:6px 12px;border-radius:4px;text-decoration:none}"
    "nav a.on{background:#69c;color:#000}"
    "section{padding:0 12px 16px}h2{margin:8px 0}h3{margin:14px 0 4px;color:#9cf}h4{margin:8px 0 2px}"
    "table{border-collapse:collapse;width:100%}th,td{text-align:left;padding:4px 6px;border-bottom:1px solid "
    "#333}"
    "tr.tie td:first-child::after{content:' =';color:#fc6}"
    ".lane{white-space:nowrap;font-weight:bold}.l1{color:#f66}.l2{color:#7af}.l3{color:#6d6}.l4{color:#fd4}";

// Follows the race: in server mode a long poll on /api/v1/events answers as
// soon as the version changes; in site mode standings.json is read every 10 s.
// Every text from the race is set with textContent, never as markup.
const char kScript[] = R"JS((function () {
  'use strict';
  var body = document.body;
  var T = JSON.parse(document.getElementById('texts').textContent);
  var site = body.getAttribute('data-mode') === 'site';
  var version = Number(body.getAttribute('data-version'));
  var main = document.getElementById('main');
  var nav = document.getElementById('classes');
  var status = document.getElementById('status');
  var chosen = location.hash.replace('#', '');

  function el(tag, text, cls) {
    var e = document.createElement(tag);
    if (text !== undefined && text !== null) e.textContent = String(text);
    if (cls) e.className = cls;
    return e;
  }
  function table(cls, heads, rows) {
    var t = el('table', null, cls), tr = el('tr'), tb = el('tbody');
    heads.forEach(function (h) { tr.appendChild(el('th', h)); });
    t.appendChild(el('thead')).appendChild(tr);
    rows.forEach(function (r) {
      var row = el('tr', null, r.cls);
      r.cells.forEach(function (c) { row.appendChild(el('td', c.text, c.cls)); });
      tb.appendChild(row);
    });
    t.appendChild(tb);
    return t;
  }
  function laneCell(l) { return {text: l.lane + ' ' + l.colour, cls: 'lane l' + l.lane}; }
  function heat(h) {
    var parts = [el('h4', T.heat.replace('%s', h.id))];
    if (h.stored) {
      parts.push(table('heat', [T.lane, T.pilot, T.finish, T.time, T.cuts, T.points], h.lanes.map(function (l) {
        return {cells: [laneCell(l), {text: l.name}, {text: l.result || l.finish}, {text: l.time},
                        {text: l.cuts}, {text: l.points}]};
      })));
    } else {
      parts.push(table('heat', [T.lane, T.pilot, T.channel], h.lanes.map(function (l) {
        return {cells: [laneCell(l), {text: l.name}, {text: l.channel}]};
      })));
    }
    return parts;
  }
  function show() {
    var sections = main.querySelectorAll('section');
    if (!chosen && sections.length) chosen = sections[0].id;
    sections.forEach(function (s) { s.hidden = s.id !== chosen; });
    nav.querySelectorAll('a').forEach(function (a) {
      a.className = a.getAttribute('href') === '#' + chosen ? 'on' : '';
    });
  }
  function render(st, hs) {
    var sections = [], links = [];
    st.classes.forEach(function (c, i) {
      var hc = hs.classes[i] || {lastHeat: null, nextHeats: []};
      var s = el('section', null, 'class');
      s.id = 'c' + c['class'];
      s.appendChild(el('h2', c.name));
      s.appendChild(el('h3', T.standings));
      s.appendChild(table('standings', [T.place, T.pilot, T.points, T.lowTime], c.rows.map(function (r) {
        return {cls: r.tie ? 'tie' : '', cells: [{text: r.place}, {text: r.name}, {text: r.points}, {text: r.lowTime}]};
      })));
      s.appendChild(el('h3', T.lastHeat));
      if (hc.lastHeat) heat(hc.lastHeat).forEach(function (p) { s.appendChild(p); });
      else s.appendChild(el('p', T.noHeatFlown));
      s.appendChild(el('h3', T.nextHeats));
      if (!hc.nextHeats.length) s.appendChild(el('p', T.noHeatsLeft));
      hc.nextHeats.forEach(function (h) { heat(h).forEach(function (p) { s.appendChild(p); }); });
      sections.push(s);
      var a = el('a', c.name);
      a.setAttribute('href', '#' + s.id);
      links.push(a);
    });
    if (!sections.length) sections.push(el('p', T.noClass));
    main.replaceChildren.apply(main, sections);
    nav.replaceChildren.apply(nav, links);
    body.setAttribute('data-version', String(version));
    show();
  }
  function get(url) {
    return fetch(url, {cache: 'no-store'}).then(function (r) {
      if (!r.ok) throw new Error(String(r.status));
      return r.json();
    });
  }
  var base = site ? '' : '/api/v1/', ext = site ? '.json' : '';
  function refresh(tries) {
    return Promise.all([get(base + 'standings' + ext), get(base + 'heats' + ext)]).then(function (a) {
      // A change between the two reads: read both again.
      if (a[0].version !== a[1].version && tries > 0) return refresh(tries - 1);
      version = a[0].version;
      render(a[0], a[1]);
    });
  }
  function ok() { status.textContent = T.following; }
  function lost() { status.textContent = T.lost; }
  function follow() {
    get('/api/v1/events?since=' + version).then(function (e) {
      return e.version !== version ? refresh(3) : null;
    }).then(function () { ok(); follow(); }, function () { lost(); setTimeout(follow, 3000); });
  }
  function poll() {
    get('standings.json').then(function (s) {
      return s.version !== version ? refresh(3) : null;
    }).then(ok, lost).then(function () { setTimeout(poll, 10000); });
  }
  nav.addEventListener('click', function (ev) {
    var a = ev.target.closest('a');
    if (!a) return;
    chosen = a.getAttribute('href').replace('#', '');
    show();
  });
  show();
  ok();
  if (site) setTimeout(poll, 10000); else follow();
})();)JS";

}  // namespace

// The string is built on the first call and kept until the program ends, so the reference may be
// held; C++ makes this initialisation safe between threads. The script fetches standings and heats
// separately. If their versions differ, it reads both again up to three times, then shows what it
// has under the standings' version.
const std::string& LivePageScript() {
  static const std::string script = kScript;
  return script;
}

const std::string& LivePageStyle() {
  static const std::string style = kStyle;
  return style;
}

// The page is readable without the script: all sections are then visible and the links jump to
// them. Once the script runs, it shows one class at a time and follows the race in the way the
// mode asks for.
std::string RenderLivePage(const LiveSnapshot& snap, uint64_t version, LivePageMode mode) {
  std::string o;
  // A guess that saves reallocations: 20 entries in the finish order reserve 8096 bytes. A longer
  // page still grows as needed.
  o.reserve(4096 + 200 * snap.finishOrder.size());
  const std::string title = snap.title.empty() ? Text(live_text::kPageTitle) : snap.title;
  o += "<!DOCTYPE html>\r\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">";
  o += "<title>" + Esc(title) + " - " + T(live_text::kPageTitle) + "</title>";
  o += "<style>" + LivePageStyle() + "</style></head>\r\n";
  // The script reads both attributes when it starts. Since it asks for changes from data-version
  // onwards, a change between rendering and loading is noticed too. In site mode it fetches
  // standings.json and heats.json relative to the page, in server mode the addresses under
  // /api/v1/.
  o += std::string("<body data-mode=\"") + (mode == LivePageMode::kSite ? "site" : "server") +
       "\" data-version=\"" + std::to_string(version) + "\">";
  // This status is what a reader sees without the script; ok() replaces it as soon as the script
  // has started.
  o += "<header><h1>" + Esc(title) + "</h1><p id=\"status\">" +
       (snap.finished ? T(live_text::kRaceFinished) : T(live_text::kReloadToUpdate)) + "</p></header>\r\n";
  o += "<nav id=\"classes\">";
  for (const LiveClass& c : snap.classes)
    o += "<a href=\"#c" + std::to_string(c.classIndex) + "\">" + Esc(c.name) + "</a>";
  o += "</nav>\r\n<main id=\"main\">";
  if (snap.classes.empty()) o += "<p>" + T(live_text::kNoClass) + "</p>";
  for (const LiveClass& c : snap.classes) {
    ClassSection(o, c);
    o += "\r\n";
  }
  // The captions and the main element must come before the script, which runs as soon as it is
  // parsed and looks both up by id at once.
  o += "</main>\r\n<script type=\"application/json\" id=\"texts\">" + TextsJson() + "</script>\r\n";
  o += "<script>" + LivePageScript() + "</script>\r\n</body></html>\r\n";
  return o;
}

// The documents contain their own version, so it cannot be part of what is hashed; the first pass
// uses 0 in its place. Rendering the same snapshot twice gives the same version, and open pages
// then have nothing to reload.
LiveDocuments RenderLiveDocuments(const LiveSnapshot& snap) {
  LiveDocuments d;
  d.version = ContentVersion(RaceJson(snap, 0), StandingsJson(snap, 0), HeatsJson(snap, 0));
  d.race = RaceJson(snap, d.version);
  d.standings = StandingsJson(snap, d.version);
  d.heats = HeatsJson(snap, d.version);
  // The pages are not hashed. A change of captions, style or script alone keeps the version, so
  // pages already open do not notice it. The two variants differ only in their data-mode
  // attribute.
  d.page = RenderLivePage(snap, d.version, LivePageMode::kServer);
  d.sitePage = RenderLivePage(snap, d.version, LivePageMode::kSite);
  return d;
}

}  // namespace zelta
