# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
