{"name": "Sample/Gray"}
