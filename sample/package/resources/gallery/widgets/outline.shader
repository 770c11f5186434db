{"name": "Custom/UIWidgetKit/Transparent Outline", "properties": {"_OutlineColor": "#FFFFFF", "_OutlineThickness": 1}}
