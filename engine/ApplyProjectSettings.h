#pragma once
// Builds the engine's project from the project settings: the schemes
// (parsers) the settings ask for, their result stores and the result and
// document filters, looked up by name in the registry of named objects and
// attached to the core; the queue emptied and sized for the job limit; the
// start links put into it. It creates nothing but queue items: the registry
// keeps owning every object, whose variables and result filters are set
// afresh here. A web login of the project before (the transient
// "IsWebAuthorized" and the downloads' shared cookies) is forgotten.
//
//   setting                      scheme attached (with its result store)
//   "USAGeo" off                 "Queue" (links to follow)
//   "ScanEmail"                  "EmailAddresses"; with "USAGeo", "USAGEO"
//   "FaxHarvester"               "FAXSearch2"
//   "ScanIMS"                    "IM_Messengers"
//   "ScanLinks"                  "LinksSearch"
//   "ScanMeta"                   "MetaTags"
// Filters come as they are registered: "CountryFilter", "FilterEmailSyntax",
// "FAXFilter", "filter.Links", "filter.AbsolutePaths", "filter.Meta"; a
// missing one is passed over.
//
// Start links, from one source: the people search ("ScanEmail" with
// "USAGeo"), else "InitialUrl" ("UseUrl"), else the search phrases with the
// chosen engines ("UseSearch").
//
// A scheme the settings ask for that the registry lacks (message 346), or a
// people search whose state ("CUsaGeoState") the geography data lacks
// (message 661): the notification shows the message, and the project is
// left empty (no parser, store or filter attached, the queue empty); the
// answer is false.
//
// UI thread (bench and tests: the main thread), while no run is active.
class CZelkMainCore;

bool ApplyProjectSettings(CZelkMainCore& core);

// Gives the registered "FAXSearch2" parser the project's "FaxNumbersMask" as
// its one variable "<%MASK%>"; nothing when the parser is not registered.
// Its workers read the expressions unlocked: only while no run is active.
void ApplyFaxMask();
