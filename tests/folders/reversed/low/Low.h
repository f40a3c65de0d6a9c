// A header of the lower folder.
#pragma once
