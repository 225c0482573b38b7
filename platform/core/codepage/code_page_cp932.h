#pragma once
// Code page 932's direct tables, built by the compiler from the generated
// mapping (cp932_tables.h): nothing is computed when the program starts.

struct CodePageTables;

const CodePageTables& Cp932Tables();
