/*
 * Turns one pilot record into JSON members through a JsonWriter. WritePilotJson opens an object,
 * lets WritePilotFields fill it and closes it; a caller that wants more members in the same object
 * calls WritePilotFields itself between its own BeginObject and EndObject.
 */
#include "racetool/PilotJson.h"

#include "race/records/HALVOPilot.h"

namespace zelta {

void WritePilotJson(JsonWriter& w, const HALVOPilot& p) {
  w.BeginObject();
  WritePilotFields(w, p);
  w.EndObject();
}

// Needs an object already open on the writer and leaves it open. The keys are listed by hand, so a
// field added to the record reaches the JSON only when a line is added here; cls goes out as
// "class".
void WritePilotFields(JsonWriter& w, const HALVOPilot& p) {
  w.IntField("number", p.number);
  w.StringField("ama", p.ama);
  w.StringField("lastName", p.lastName);
  w.StringField("firstName", p.firstName);
  w.StringField("middleInitial", p.middleInitial);
  w.StringField("city", p.city);
  w.StringField("state", p.state);
  w.StringField("postalCode", p.postalCode);
  w.StringField("address", p.address);
  w.StringField("reserved1", p.reserved1);
  w.StringField("reserved2", p.reserved2);
  w.StringField("orgNumber", p.orgNumber);
  w.StringField("dayPhone", p.dayPhone);
  w.StringField("nightPhone", p.nightPhone);
  w.StringField("cellPhone", p.cellPhone);
  w.StringField("email", p.email);
  w.StringField("pager", p.pager);
  w.StringField("category", p.category);
  w.IntField("active", p.active);
  w.IntField("paid", p.paid);
  w.IntField("waiver", p.waiver);
  w.IntField("dq", p.dq);
  w.IntField("class", p.cls);
  w.IntField("classIndex", p.classIndex);
  w.IntField("channel", p.channel);
  w.Key("planeSlots");
  w.BeginArray(true);
  for (int32_t slot : p.planeSlots) w.Int(slot);
  w.EndArray();
  w.IntField("planeCount", p.planeCount);
  w.IntField("reservedA", p.reservedA);
  w.IntField("reservedB", p.reservedB);
  w.IntField("classChangeTime", p.classChangeTime);
  w.IntField("lastChangeTime", p.lastChangeTime);
  w.IntField("flyOff", p.flyOff);
  w.IntField("format", p.format);
}

}  // namespace zelta
