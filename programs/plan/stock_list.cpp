// The stock CSV files of --stock-csv are read by ReadAll (input.cpp) and handed to the core's
// option reader (options.cpp); this file is left for the fuzz target's list of sources.
